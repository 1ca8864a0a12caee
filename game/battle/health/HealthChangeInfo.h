#pragma once
// What one change of health did: the record that changed, its health before and after,
// and the side that caused it (empty for healing and for removals).
#include <cmath>

#include "engine/base/Math.h"

namespace hb {

class Damageable;
class IAlignmentProvider;

struct HealthChangeInfo {
    Damageable* damageable = nullptr;
    float oldHealth = 0;
    float newHealth = 0;
    const IAlignmentProvider* damageAlignment = nullptr;

    [[nodiscard]] float healthDifference() const noexcept { return newHealth - oldHealth; }
    [[nodiscard]] float absHealthDifference() const noexcept { return std::fabs(healthDifference()); }
};

struct HitInfo {
    HealthChangeInfo healthChangeInfo;
    Vector3 damagePoint{0};
};

}  // namespace hb
