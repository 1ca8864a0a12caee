/*
 * Carries a world-space segment into the shape's own frame, hands it to the solver for that shape
 * type and turns the resulting normal back to world space. Spheres and both parts of a capsule
 * share one entry test, while a box is cut as three slabs. A start inside or on the surface is a
 * miss, and fractions run from 0 to 1 along the segment.
 */
#include "engine/physics/detail/PrimitiveRay.h"

#include <algorithm>
#include <cmath>

namespace hb::physics_detail {

namespace {

// Entry of o + t d (t in [0, 1]) into the sphere of radius r round c; o lies outside.
// Measured from the ray's point nearest to c rather than by the textbook quadratic, whose
// discriminant loses every digit to cancellation when the ray starts far off.
std::optional<float> EnterSphere(const btVector3& o, const btVector3& d, const btVector3& c, float r) {
    const float length = d.length();
    // Also true for NaN, and for a ray parallel to a capsule's axis, whose flattened direction is
    // zero.
    if (!(length > 0)) return std::nullopt;
    const btVector3 u = d / length;
    const btVector3 m = o - c;
    const float closest = -m.dot(u);
    if (closest <= 0) return std::nullopt;  // heading away
    // Half the chord, squared. With r = 1, o = (-5, 0, 0) and d = (10, 0, 0), closest is 5, h2 is
    // 1 and t is (5 - 1) / 10 = 0.4.
    const float h2 = r * r - (m + u * closest).length2();
    if (h2 < 0) return std::nullopt;
    const float t = (closest - std::sqrt(h2)) / length;
    if (t < 0 || t > 1) return std::nullopt;
    return t;
}

std::optional<PrimitiveRayHit> Sphere(const btSphereShape& sphere, const btVector3& o, const btVector3& d) {
    const float r = sphere.getRadius();
    if (o.length2() <= r * r) return std::nullopt;
    const std::optional<float> t = EnterSphere(o, d, btVector3(0, 0, 0), r);
    if (!t) return std::nullopt;
    return PrimitiveRayHit{*t, (o + d * *t) / r};
}

std::optional<PrimitiveRayHit> Box(const btBoxShape& box, const btVector3& o, const btVector3& d) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    float enter = 0, exit = 1;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this slab: dividing could give 0 / 0, so only the start's position counts.
        if (d[axis] == 0) {
            if (std::fabs(o[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        float t0 = (-half[axis] - o[axis]) / d[axis], t1 = (half[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        // The last slab entered gives the hit and its face. A start inside never raises enter
        // above 0, so enterAxis stays -1.
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
    }
    if (enterAxis < 0) return std::nullopt;  // the ray starts inside
    btVector3 normal(0, 0, 0);
    normal[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
    return PrimitiveRayHit{enter, normal};
}

std::optional<PrimitiveRayHit> Capsule(const btCapsuleShape& capsule, const btVector3& o, const btVector3& d) {
    const int up = capsule.getUpAxis();
    const float r = capsule.getRadius(), half = capsule.getHalfHeight();
    btVector3 end(0, 0, 0);
    end[up] = half;
    // The axis point nearest to the start; a zero half height would otherwise divide by zero.
    const btVector3 nearest = end * (half > 0 ? std::clamp(o[up] / half, -1.0f, 1.0f) : 0.0f);
    if ((o - nearest).length2() <= r * r) return std::nullopt;

    std::optional<PrimitiveRayHit> best;
    btVector3 flatO = o, flatD = d;
    flatO[up] = 0;
    flatD[up] = 0;
    // Dropping the axis turns the side into a circle with the same t. A start beyond a cap but
    // within the circle gives a negative t, leaving the hit to the caps.
    if (const std::optional<float> t = EnterSphere(flatO, flatD, btVector3(0, 0, 0), r)) {
        if (std::fabs(o[up] + d[up] * *t) <= half) best = PrimitiveRayHit{*t, (flatO + flatD * *t) / r};
    }
    for (const btVector3& c : {end, -end}) {
        const std::optional<float> t = EnterSphere(o, d, c, r);
        if (t && (!best || *t < best->fraction)) best = PrimitiveRayHit{*t, (o + d * *t - c) / r};
    }
    return best;
}

}  // namespace

bool RayTestPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                      const btVector3& to, std::optional<PrimitiveRayHit>& hit) {
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3 o = pose.invXform(from);
    // A vector times the basis applies its transpose, the inverse rotation; lengths stay, so the
    // fraction needs no conversion back.
    const btVector3 d = (to - from) * basis;  // into the shape's frame
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: hit = Sphere(static_cast<const btSphereShape&>(shape), o, d); break;
        case BOX_SHAPE_PROXYTYPE: hit = Box(static_cast<const btBoxShape&>(shape), o, d); break;
        case CAPSULE_SHAPE_PROXYTYPE: hit = Capsule(static_cast<const btCapsuleShape&>(shape), o, d); break;
        default: return false;
    }
    if (hit) hit->normal = basis * hit->normal;
    return true;
}

}  // namespace hb::physics_detail
