/*
 * Looks a scene name up in the authored list by exact, case-sensitive comparison; an empty list
 * contains no name.
 */
#include "game/ui/PlannedScenes.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(PlannedScenes) {
    type.Base<DataAsset>();
    type.Field("scenes", &PlannedScenes::scenes);
}

bool PlannedScenes::Contains(const std::string& sceneName) const {
    return std::find(scenes.begin(), scenes.end(), sceneName) != scenes.end();
}

}  // namespace hb
