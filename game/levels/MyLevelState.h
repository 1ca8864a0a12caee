#pragma once
// The states of a checkpoint level (the battle's state names; a checkpoint level only
// ever leaves Intro for Win or Lose).
#include <cstdint>

namespace hb {

enum class MyLevelState : int32_t { Intro = 0, Building = 1, SpawningEnemies = 2, AllEnemiesSpawned = 3, Lose = 4, Win = 5 };

[[nodiscard]] const char* ToString(MyLevelState state) noexcept;

}  // namespace hb
