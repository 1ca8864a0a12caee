/*
 * Switches on one object of a list by a stored index. Nothing is switched off here, so the scene
 * must start with the horses off if only one is to show.
 */
#include "game/stable/ObjectEnabler.h"

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "engine/services/Preferences.h"

namespace hb {

HB_REGISTER(ObjectEnabler) {
    type.Base<Component>();
    type.Field("key", &ObjectEnabler::key);
    type.Field("ObjectsToEnable", &ObjectEnabler::ObjectsToEnable);
}

void ObjectEnabler::OnStart() {
    const int index = Preferences::GetInt(key, 0);
    // With 3 objects only 0 to 2 pass.
    if (index < 0 || index >= static_cast<int>(ObjectsToEnable.size())) {
        Log::Warning("[STABLE] '{}': no horse object for the stored index {}", Owner().name, index);
        return;
    }
    if (SceneObject* horse = ObjectsToEnable[static_cast<size_t>(index)].Get()) horse->SetActive(true);
}

}  // namespace hb
