#pragma once
// The battle money of the live level, or null in a scene without a level manager.
#include "game/battle/level/LevelManager.h"

namespace hb {

[[nodiscard]] inline Currency* LevelCurrency() {
    LevelManager* level = LevelManager::instance();
    return level && level->IsAlive() ? &level->currency() : nullptr;
}

}  // namespace hb
