#pragma once
// The inside of a PhysicsWorld: Bullet's objects and the records that tie them to the
// engine's components. Internal to engine/physics.
//
// Layout of the Bullet side:
//   - a static shape, and every trigger volume, is a collision object of its own, so that
//     it keeps its own layer and trigger flag; triggers of a body follow it every step;
//   - the solid shapes a body gathers are the children of one compound shape, in the order
//     of `BodyRecord::solids`; contacts name the child by index. A body whose only solid
//     shape sits at its origin uses that shape directly (no compound);
//   - every Bullet shape's user pointer is its ShapeRecord; every collision object's user
//     pointer is its ShapeRecord (user index 1) or BodyRecord (user index 2).
// Records outlive their components: a removed component leaves a dead record (component
// pointer null) that the next flush takes out of Bullet and frees.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/CollisionShape.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace hb::physics_detail {

inline constexpr int k_ShapeObject = 1;
inline constexpr int k_BodyObject = 2;
// Bits of a collision object's second user index, so that the pair filter, which sees
// every pair the broadphase finds, need not follow the user pointer.
inline constexpr int k_KindTrigger = 1;
inline constexpr int k_KindDynamic = 2;
inline constexpr int k_KindCarried = 4;  // a body, or a trigger that a body carries

struct BodyRecord;

struct ShapeRecord {
    PhysicsWorld::Impl* world = nullptr;
    CollisionShape* shape = nullptr;  // null once the component left the world
    Ref<CollisionShape> shapeRef;     // the same, made once for the pairs of every step
    uint64_t id = 0;                  // new on every registration; keys contact pairs
    uint32_t slot = 0;                // place in the world's list of shapes (in id order)
    int instanceId = 0;               // the component's, for per-pair ignores
    BodyRecord* body = nullptr;       // the carrying body; null for static scenery
    std::unique_ptr<btCollisionShape> geometry;  // null when there is nothing to collide with
    std::unique_ptr<btCollisionObject> object;   // own object (static shapes and triggers)
    int childIndex = -1;                         // place in the body's compound
    int layer = 0;
    bool trigger = false;
    uint64_t version = ~0ull;    // shape version the geometry was built from
    Vector3 builtScale{1};
    uint64_t stamp = ~0ull;      // own objects: the Transform stamp synced last;
                                 // compound children: their stamp relative to the body's
    bool dirty = true;

    [[nodiscard]] bool Live() const noexcept { return shape != nullptr; }
};

struct BodyRecord {
    PhysicsWorld::Impl* world = nullptr;
    PhysicsBody* body = nullptr;
    Ref<PhysicsBody> bodyRef;  // the same, made once for the pairs of every step
    uint64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ShapeRecord*> solids;
    std::vector<ShapeRecord*> triggers;
    uint64_t stamp = ~0ull;  // the Transform stamp after the last sync or write-back
    Vector3 builtScale{1};
    bool kinematic = false;
    float mass = 1;
    bool gravity = true;
    bool dirty = true;
    // A kinematic body whose one solid shape sits away from its origin (an enemy's sphere
    // at its middle) stands in Bullet where that shape is, with the shape itself: a
    // compound round a single child costs several times more in every pair test. `shift`
    // is then the shape's pose in the body's space.
    bool shifted = false;
    btTransform shift = btTransform::getIdentity();

    [[nodiscard]] bool Live() const noexcept { return body != nullptr; }
    [[nodiscard]] bool Dynamic() const noexcept { return !kinematic; }
    // The pose of the body's own origin (the rigid body's pose unless shifted).
    [[nodiscard]] btTransform BodyPose() const {
        return shifted ? rigid->getWorldTransform() * shift.inverse() : rigid->getWorldTransform();
    }
    // A pose of the body's origin as Bullet's rigid body takes it.
    [[nodiscard]] btTransform RigidPose(const btTransform& bodyPose) const { return shifted ? bodyPose * shift : bodyPose; }
    // A frame in the body's space as a frame in the rigid body's space.
    [[nodiscard]] btTransform RigidFrame(const btTransform& bodyFrame) const {
        return shifted ? shift.inverse() * bodyFrame : bodyFrame;
    }
    // The velocity of the body's origin: a shifted body's rigid body reports its shape's,
    // and the origin moves with the same turn.
    [[nodiscard]] btVector3 OriginVelocity() const {
        if (!shifted) return rigid->getLinearVelocity();
        const btVector3 toOrigin = rigid->getWorldTransform().getBasis() * shift.inverse().getOrigin();
        return rigid->getLinearVelocity() + rigid->getAngularVelocity().cross(toOrigin);
    }
};

struct JointRecord {
    Joint* joint = nullptr;  // null once the component left the world
    std::unique_ptr<btTypedConstraint> constraint;
    // The joint's frame in each body's space, taken from the poses at the first build.
    bool framesKnown = false;
    btTransform frameOwn = btTransform::getIdentity();
    btTransform frameOther = btTransform::getIdentity();

    [[nodiscard]] bool Live() const noexcept { return joint != nullptr; }
};

// A touching pair of shapes after a step, keyed by their registration ids (lo < hi).
struct RawContact {
    Vector3 point{0};
    Vector3 normalTowardsLo{0};
    float separation = 0;
    float impulse = 0;
};

struct PairState {
    uint64_t lo = 0, hi = 0;
    Ref<CollisionShape> shapeLo, shapeHi;
    Ref<PhysicsBody> bodyLo, bodyHi;
    bool trigger = false;
    uint32_t firstContact = 0, contactCount = 0;
    Vector3 velocityLo{0}, velocityHi{0};

    [[nodiscard]] bool SameKey(const PairState& o) const noexcept { return lo == o.lo && hi == o.hi; }
    [[nodiscard]] bool KeyLess(const PairState& o) const noexcept { return lo != o.lo ? lo < o.lo : hi < o.hi; }
};

// A trigger pair of two spheres that the near callback found overlapping in a step.
struct SphereTouch {
    ShapeRecord* a;
    ShapeRecord* b;
};

enum class NoticeKind { TriggerExited, TriggerEntered, Collided };

struct Notice {
    NoticeKind kind;
    size_t pair;  // index into the list the notice came from
};

// Room in Bullet's pools for the pairs of a busy battle (some 5,000 at its height): past
// the pools, every new pair takes its algorithm and contact cache from the heap.
inline btDefaultCollisionConstructionInfo PoolRoom() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 6144;
    info.m_defaultMaxPersistentManifoldPoolSize = 6144;
    return info;
}

// Rejects pairs that can never report anything before Bullet looks at them closely.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace hb::physics_detail

namespace hb {

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration{physics_detail::PoolRoom()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    physics_detail::PairFilter filter;

    // In registration order, which is also id order.
    std::vector<std::unique_ptr<physics_detail::ShapeRecord>> shapes;
    std::vector<std::unique_ptr<physics_detail::BodyRecord>> bodies;
    std::vector<std::unique_ptr<physics_detail::JointRecord>> joints;
    std::vector<std::pair<int, physics_detail::BodyRecord*>> writeOrder;  // reused by WriteBack
    std::vector<const physics_detail::ShapeRecord*> overlapFound;          // reused by OverlapSphere
    std::vector<btCollisionObject*> rayCandidates;                          // reused by RayCastParallel
    std::vector<CollisionShape*> shapesUnder;                              // reused by DirtyShapesUnder
    // Records of components that left the world, emptied for the next registrations:
    // pooled objects leave and come back many times a second, and a warm world then
    // makes no record (nor the lists of a body record) for them.
    std::vector<std::unique_ptr<physics_detail::ShapeRecord>> spareShapes;
    std::vector<std::unique_ptr<physics_detail::BodyRecord>> spareBodies;
    uint64_t nextId = 1;
    bool pending = false;  // something for Flush to do
    uint64_t layerVersion = 0;
    float stepLength = 0.02f;
    // The engine's layer matrix and ignored shape pairs, looked up once: the pair filter
    // asks them for every pair of every step.
    const std::array<LayerMask, k_LayerCount>* layerRows = nullptr;
    std::vector<std::pair<int, int>>* ignoredPairs = nullptr;  // sorted, each pair once

    std::vector<physics_detail::PairState> pairs;  // the last step's, sorted by key
    std::vector<physics_detail::RawContact> contacts;
    std::vector<physics_detail::SphereTouch> sphereTouches;  // this step's, for the harvest

    // Registration bookkeeping (PhysicsWorld.cpp).
    void Flush();
    void PollChanges();
    void SyncMovedTransforms(bool computeKinematicVelocity);
    void WriteBack();
    void ClearOwnerLinks();
    void RetireDeadRecords();
    std::unique_ptr<physics_detail::ShapeRecord> NewShapeRecord();
    std::unique_ptr<physics_detail::BodyRecord> NewBodyRecord();
    physics_detail::BodyRecord* GathererOf(const CollisionShape& shape) const;
    void DirtyShapesUnder(const SceneObject& root);
    bool Allowed(const physics_detail::ShapeRecord& a, const physics_detail::ShapeRecord& b) const;
    bool IsIgnored(int instanceA, int instanceB) const;
    void DropContacts(btCollisionObject* object);
    btCollisionObject* ObjectOf(const physics_detail::ShapeRecord& shape) const;

    // Joints (PhysicsJoints.cpp): dropped before the bodies they join are rebuilt or
    // removed, built again after.
    void DropJoints(bool includeDirtyBodies);
    void BuildJoints();
    void RemoveAllJoints();

    // Notices (PhysicsNotices.cpp).
    void HarvestAndDeliver();

private:
    void PlaceShape(physics_detail::ShapeRecord& shape);
    void UnplaceShape(physics_detail::ShapeRecord& shape);
    void BuildBody(physics_detail::BodyRecord& body);
    void RemoveBodyObject(physics_detail::BodyRecord& body);
};

}  // namespace hb
