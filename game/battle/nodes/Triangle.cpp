/*
 * Stores three corners with the area computed from their side lengths; changing a corner
 * afterwards does not update `area`.
 */
#include "game/battle/nodes/Triangle.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(Triangle) {
    type.Field("v0", &Triangle::v0);
    type.Field("v1", &Triangle::v1);
    type.Field("v2", &Triangle::v2);
    type.Field("area", &Triangle::area);
}

Triangle::Triangle(Vector3 a, Vector3 b, Vector3 c) : v0(a), v1(b), v2(c), area(HeronArea(a, b, c)) {}

float Triangle::HeronArea(Vector3 a0, Vector3 b0, Vector3 c0) {
    const float a = glm::length(c0 - a0);
    const float b = glm::length(a0 - b0);
    const float c = glm::length(b0 - c0);
    // Half the perimeter: sides 3, 4 and 5 give s = 6, a product of 36 and an area of 6.
    const float s = (a + b + c) / 2;
    return std::sqrt(std::max(0.0f, (s - a) * (s - c) * s * (s - b)));
}

}  // namespace hb
