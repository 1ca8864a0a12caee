#pragma once
// The seed random states start from unless told otherwise: light enough for the engine's
// options, which do not need the generators themselves.
#include <cstdint>

namespace hb {

inline constexpr uint32_t k_DefaultRandomSeed = 0x5eed1234u;

}  // namespace hb
