#include "engine/physics/detail/SphereOverlap.h"

#include <algorithm>
#include <new>

namespace hb::physics_detail {

// The same operations in the same order as Bullet's sphere pair test: the point it keeps
// lies on b's surface, is stored in both objects' frames and measured again from there,
// and that measure (not the plain gap of the centres) decides a touch at the boundary.
bool SpheresOverlap(const btCollisionObject& a, const btCollisionObject& b) noexcept {
    const btTransform& poseA = a.getWorldTransform();
    const btTransform& poseB = b.getWorldTransform();
    const btScalar radiusA = static_cast<const btSphereShape*>(a.getCollisionShape())->getRadius();
    const btScalar radiusB = static_cast<const btSphereShape*>(b.getCollisionShape())->getRadius();
    const btVector3 diff = poseA.getOrigin() - poseB.getOrigin();
    const btScalar length = diff.length();
    if (length > radiusA + radiusB) return false;
    const btScalar depth = length - (radiusA + radiusB);
    // Coinciding centres have no direction between them, and dividing by their zero distance would
    // give NaN; any unit axis will do.
    btVector3 normal(1, 0, 0);
    if (length > SIMD_EPSILON) normal = diff / length;
    const btVector3 onB = poseB.getOrigin() + radiusB * normal;
    // Depth is zero or negative here: radii of 1 with centres 1.5 apart give -0.5, which moves the
    // point back onto a's surface.
    const btVector3 onA = onB + normal * depth;
    // The round trip through both frames looks redundant, but its rounding can tip an exact touch
    // either way; simplifying it would change boundary results.
    const btVector3 localA = poseA.invXform(onA);
    const btVector3 localB = poseB.invXform(onB);
    return (poseA(localA) - poseB(localB)).dot(normal) <= 0;
}

bool SphereOverlapsPrimitive(const btCollisionObject& sphere, const btCollisionObject& other) noexcept {
    const btScalar radius = static_cast<const btSphereShape*>(sphere.getCollisionShape())->getRadius();
    const btVector3 c = other.getWorldTransform().invXform(sphere.getWorldTransform().getOrigin());
    btVector3 nearest;
    btScalar reach = radius;
    if (other.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 half = static_cast<const btBoxShape*>(other.getCollisionShape())->getHalfExtentsWithMargin();
        nearest = c;
        // Clamps the centre to the box on each axis; a centre inside stays put, so its distance is
        // 0 and it overlaps.
        nearest.setMax(-half);
        nearest.setMin(half);
    } else {
        const auto* capsule = static_cast<const btCapsuleShape*>(other.getCollisionShape());
        const int up = capsule->getUpAxis();
        const btScalar half = capsule->getHalfHeight();
        nearest = btVector3(0, 0, 0);
        nearest[up] = std::clamp(c[up], -half, half);
        // A capsule is its axis segment thickened by its radius, so the segment is tested against
        // both radii added together.
        reach += capsule->getRadius();
    }
    return (c - nearest).length2() <= reach * reach;
}

SpherePairStandIn::SpherePairStandIn(btDispatcher& dispatcher, const btCollisionObject& a, const btCollisionObject& b)
    : m_Manifold(dispatcher.getNewManifold(&a, &b)) {
    // The destructor releases the manifold through this base-class pointer, so it must be set
    // here.
    m_dispatcher = &dispatcher;
}

SpherePairStandIn::~SpherePairStandIn() { m_dispatcher->releaseManifold(m_Manifold); }

btCollisionAlgorithm* SpherePairStandIn::Make(btDispatcher& dispatcher, const btCollisionObject& a,
                                              const btCollisionObject& b) {
    void* room = dispatcher.allocateCollisionAlgorithm(static_cast<int>(sizeof(SpherePairStandIn)));
    // Built in pool memory, so it must be ended by a destructor call and a return to the
    // dispatcher, never by delete.
    return new (room) SpherePairStandIn(dispatcher, a, b);
}

}  // namespace hb::physics_detail
