/*
 * Tests clip weights against one and zero with float tolerances.
 */
#include "game/timeline/TrackBlend.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hb {

namespace {
constexpr float k_Tiny = 8 * std::numeric_limits<float>::denorm_min();
}

bool IsFullWeight(float weight) noexcept {
    return std::fabs(1 - weight) < std::max(0.000001f * std::max(std::fabs(weight), 1.0f), k_Tiny);
}

bool IsZeroWeight(float weight) noexcept {
    // The relative term stays below any nonzero |w|, so only weights under k_Tiny count as zero.
    return std::fabs(weight) < std::max(0.000001f * std::fabs(weight), k_Tiny);
}

}  // namespace hb
