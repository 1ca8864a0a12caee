#pragma once
// One weapon, as authored in a weapon catalogue.
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/SceneObject.h"
#include "engine/ui/Sprite.h"

namespace hb {

struct WeaponItem {
    std::string id;  // unique key
    std::string name;
    std::string description;
    Ref<SceneObject> weaponTemplate;  // the weapon's model
    int32_t price = 0;
    Ref<Sprite> image;
};

}  // namespace hb
