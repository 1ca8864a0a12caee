#pragma once
// The horse's paces, slowest first. The riding controller picks Stand, Walk, Trot or
// Gallop from its speed, and that is what its stamina follows; the gait animation moves the
// legs in a canter through the slower part of the gallop's speeds
// (HorseGaitAnimator::LegGaitFor).
#include <cstdint>

namespace hb {

enum class Gait : int32_t { Stand = 0, Walk = 1, Trot = 2, Canter = 3, Gallop = 4 };

[[nodiscard]] const char* ToString(Gait gait) noexcept;

}  // namespace hb
