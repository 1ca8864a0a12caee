#pragma once
// A half-line in world space: what cameras cast through a screen point and physics
// queries follow.
#include "engine/base/Math.h"

namespace hb {

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
    [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + math::Normalized(direction) * distance; }
};

}  // namespace hb
