#pragma once
// One triangle of a node's target area, in the area creator's local space, with its area.
#include "engine/base/Math.h"

namespace hb {

struct Triangle {
    Vector3 v0{0};
    Vector3 v1{0};
    Vector3 v2{0};
    float area = 0;

    Triangle() = default;
    // Sets `area` by Heron's formula. Rounding can push the product below zero for a
    // sliver; such a triangle has no area rather than a NaN one.
    Triangle(Vector3 a, Vector3 b, Vector3 c);
    [[nodiscard]] static float HeronArea(Vector3 a, Vector3 b, Vector3 c);
};

}  // namespace hb
