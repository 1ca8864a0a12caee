/*
 * Shows or hides each decoration once, at start, from saved unlock flags.
 */
#include "game/levels/HorseDecorations.h"

#include <string>

#include "engine/services/Preferences.h"

namespace hb {

HB_REGISTER(HorseDecorations) {
    type.Base<Component>();
    type.Field("horseIndex", &HorseDecorations::horseIndex);
    type.Field("items", &HorseDecorations::items);
}

void HorseDecorations::OnStart() {
    for (size_t k = 0; k < items.size(); ++k) {
        SceneObject* item = items[k].Get();
        if (!item) continue;
        // Horse 2, item 3 reads "ItemUnlock23"; a missing key counts as 0 and hides the item.
        // Skipped items keep their index, so later keys do not shift.
        const std::string key = "ItemUnlock" + std::to_string(horseIndex) + std::to_string(k);
        item->SetActive(Preferences::GetInt(key, 0) != 0);
    }
}

}  // namespace hb
