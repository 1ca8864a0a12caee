/*
 * Answers which painted strip lies under a world point by bringing the point into the floor's
 * space, dropping its height and testing it against every strip in turn. The search doesn't stop
 * at a hit, so later strips paint over earlier ones.
 */
#include "game/world/GroundMap.h"

#include <cmath>

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(GroundStrip) {
    type.Field("from", &GroundStrip::from);
    type.Field("to", &GroundStrip::to);
    type.Field("width", &GroundStrip::width);
    type.Field("ground", &GroundStrip::ground);
    type.Field("round", &GroundStrip::round);
}

HB_REGISTER(GroundMap) {
    type.Base<Component>();
    type.Field("strips", &GroundMap::strips);
}

std::optional<Ground> GroundMap::GroundAt(const Vector3& point) const {
    const Vector3 local = GetTransform().InverseTransformPoint(point);
    const Vector2 p{local.x, local.z};
    std::optional<Ground> found;
    for (const GroundStrip& strip : strips) {
        const Vector2 along = strip.to - strip.from;
        const float length = glm::length(along);
        const Vector2 d = p - strip.from;
        const float half = strip.width * 0.5f;
        // Coinciding ends give no direction to divide by: a round strip is tested as a disc, a
        // square one covers nothing.
        if (length <= 0) {
            if (strip.round && glm::length(d) <= half) found = strip.ground;
            continue;
        }
        // u is the distance along the strip, v the distance to its side. From (0,0) to (0,10) with
        // width 2, point (1,5) gives u = 5 and v = 1, just inside.
        const float u = glm::dot(d, along) / length;
        const float v = std::fabs(d.x * along.y - d.y * along.x) / length;
        const bool beside = u >= 0 && u <= length && v <= half;
        const bool onAnEnd = strip.round && (glm::length(d) <= half || glm::length(p - strip.to) <= half);
        if (beside || onAnEnd) found = strip.ground;
    }
    return found;
}

}  // namespace hb
