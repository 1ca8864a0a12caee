#pragma once
// Price, health and texts of one tower level, with the icon the build menu shows.
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/content/DataAsset.h"

namespace hb {

class Sprite;

class TowerLevelData : public DataAsset {
public:
    std::string description;
    std::string upgradeDescription;
    int32_t cost = 0;
    int32_t sell = 0;
    int32_t maxHealth = 0;
    int32_t startingHealth = 0;
    Ref<Sprite> icon;
};

}  // namespace hb
