#pragma once
// The named commands world objects send each other (a lever opens a gate).
#include <cstdint>

namespace hb {

enum class GameCommandType : int32_t {
    None = 0,
    Activate = 1,
    Deactivate = 2,
    Open = 3,
    Close = 4,
    Spawn = 5,
    Destroy = 6,
    Start = 7,
    Stop = 8,
};

}  // namespace hb
