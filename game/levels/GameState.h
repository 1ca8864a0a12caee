#pragma once
// The run states of the long-lived play manager.
#include <cstdint>

namespace hb {

enum class GameState : int32_t { Prepare = 0, Playing = 1, Paused = 2, PreGameOver = 3, GameOver = 4 };

[[nodiscard]] const char* ToString(GameState state) noexcept;

}  // namespace hb
