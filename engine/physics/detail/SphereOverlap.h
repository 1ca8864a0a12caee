#pragma once
// Trigger pairs of two spheres without Bullet's collision algorithm: the overlap test
// they need, and what stands in the pair for the algorithm. Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

namespace hb::physics_detail {

[[nodiscard]] inline bool IsSphere(const btCollisionObject& object) noexcept {
    return object.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

// Whether Bullet's sphere pair test would leave a point at zero or less distance in the
// pair's contact cache this step. `a` and `b` are in the broadphase pair's order.
[[nodiscard]] bool SpheresOverlap(const btCollisionObject& a, const btCollisionObject& b) noexcept;

[[nodiscard]] inline bool IsBoxOrCapsule(const btCollisionObject& object) noexcept {
    const int type = object.getCollisionShape()->getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

// Whether a sphere and a box or capsule overlap or touch, from their poses alone.
[[nodiscard]] bool SphereOverlapsPrimitive(const btCollisionObject& sphere, const btCollisionObject& other) noexcept;

// Holds the pair's contact cache, always empty, from the pair's first test until Bullet
// drops the pair, as the sphere algorithm would: the solver takes the caches of solid
// pairs in the order of the dispatcher's list, and that order depends on when every
// cache in the list came and went.
class SpherePairStandIn final : public btCollisionAlgorithm {
public:
    // Made in the dispatcher's algorithm pool, where Bullet frees it.
    static btCollisionAlgorithm* Make(btDispatcher& dispatcher, const btCollisionObject& a, const btCollisionObject& b);
    ~SpherePairStandIn() override;

    void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                          btManifoldResult*) override {}
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(m_Manifold); }

private:
    SpherePairStandIn(btDispatcher& dispatcher, const btCollisionObject& a, const btCollisionObject& b);
    btPersistentManifold* m_Manifold;
};

}  // namespace hb::physics_detail
