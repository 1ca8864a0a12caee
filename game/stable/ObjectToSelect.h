#pragma once
// One horse of the stable, as the scene lists it.
#include <cstdint>
#include <string>

#include "engine/base/SceneObject.h"

namespace hb {

struct ObjectToSelect {
    Ref<SceneObject> ObjectToSelectInGame;  // on while this horse is shown
    std::string ObjectNames;                // display name
    int32_t ObjectUnlockPrice = 0;          // coins
};

}  // namespace hb
