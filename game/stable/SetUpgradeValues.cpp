/*
 * Makes one pass at start over the authored horse list. The position in that list is the only link
 * between a horse and its saved keys, so reordering the list hands one horse another's values.
 */
#include "game/stable/SetUpgradeValues.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "engine/services/Preferences.h"

namespace hb {

HB_REGISTER(PlayerUpgradeData) {
    type.Field("StaminaVar", &PlayerUpgradeData::StaminaVar);
    type.Field("HealthVar", &PlayerUpgradeData::HealthVar);
}

HB_REGISTER(SetUpgradeValues) {
    type.Base<Component>();
    type.Field("Horses", &SetUpgradeValues::Horses);
}

void SetUpgradeValues::OnStart() {
    for (size_t k = 0; k < Horses.size(); ++k) {
        const int32_t stamina = Preferences::GetInt("StaminaVar" + std::to_string(k), 100);
        const int32_t health = Preferences::GetInt("HealthVar" + std::to_string(k), 100);
        // An unassigned variable is skipped while the horse's other one is still filled. The
        // stored whole number is converted, so 100 becomes 100.0.
        if (FloatVariable* v = Horses[k].StaminaVar.Get()) v->value = static_cast<float>(stamina);
        if (FloatVariable* v = Horses[k].HealthVar.Get()) v->value = static_cast<float>(health);
        Log::Info("[STABLE] Horse {}: stamina {}", k, stamina);
        Log::Info("[STABLE] Horse {}: health {}", k, health);
    }
}

}  // namespace hb
