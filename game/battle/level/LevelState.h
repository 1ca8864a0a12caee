#pragma once
// The states of a battle, in their order of play. Lose and Win end it.
#include <cstdint>

namespace hb {

enum class LevelState : int32_t {
    Intro = 0,              // the scene has started; the intro (if any) is playing
    Building = 1,           // the player builds towers; no enemies yet
    SpawningEnemies = 2,    // waves are running
    AllEnemiesSpawned = 3,  // the last wave has finished spawning; enemies may still be alive
    Lose = 4,               // every home base has been destroyed
    Win = 5,                // all waves spawned and no enemy left
};

[[nodiscard]] constexpr bool IsGameOver(LevelState state) noexcept {
    return state == LevelState::Lose || state == LevelState::Win;
}

[[nodiscard]] const char* ToString(LevelState state) noexcept;

}  // namespace hb
