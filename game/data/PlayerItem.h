#pragma once
// One horse of the stable, as authored in the horse catalogue.
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace hb {

class SceneObject;

struct PlayerItem {
    std::string id;  // unique key; the save file refers to horses by it
    std::string name;
    std::string description;
    std::string sceneName;
    int32_t cost = 0;                  // coins to unlock
    Ref<SceneObject> horseTemplate;    // the horse's model, copied where it is shown
};

}  // namespace hb
