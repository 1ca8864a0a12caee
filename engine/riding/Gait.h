#pragma once
// The horse's paces, slowest first. The riding controller picks one from its speed; the
// animation follows it.
#include <cstdint>

namespace hb {

enum class Gait : int32_t { Stand = 0, Walk = 1, Trot = 2, Gallop = 3 };

[[nodiscard]] const char* ToString(Gait gait) noexcept;

}  // namespace hb
