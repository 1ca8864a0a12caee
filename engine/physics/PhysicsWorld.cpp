#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <stdexcept>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/SphereOverlap.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EngineState.h"

namespace hb {

using namespace physics_detail;

namespace {

// Per-pair ignores and the layer matrix must also hold between the children of compound
// shapes, which Bullet only exposes through these process-wide hooks. Shapes of other
// Bullet worlds (no user pointer) are let through.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ra = static_cast<ShapeRecord*>(a->getUserPointer());
    auto* rb = static_cast<ShapeRecord*>(b->getUserPointer());
    if (!ra || !rb || ra->world != rb->world) return true;
    return ra->world->Allowed(*ra, *rb);
}

// The shape of an object that holds exactly one (a static shape, a trigger, or a body
// whose single solid shape sits at its origin); null for a compound body.
ShapeRecord* SingleShapeOf(const btCollisionObject* object) {
    if (object->getUserIndex() == k_ShapeObject) return static_cast<ShapeRecord*>(object->getUserPointer());
    if (object->getUserIndex() != k_BodyObject) return nullptr;
    auto* body = static_cast<BodyRecord*>(object->getUserPointer());
    return !body->compound && body->solids.size() == 1 ? body->solids.front() : nullptr;
}

// Pairs of single shapes get the same test every step, so an ignore or a layer change
// takes effect without waiting for the broadphase to pair them again. A refused pair
// loses its contact cache, so stale contacts cannot push or report. Compound children
// are tested by ChildPairAllowed.
// A trigger pair of two spheres (most of a battle's pairs: ranges round towers and the
// enemies and missiles in them) needs only whether they overlap, which is found here
// instead of by a collision algorithm and a contact cache. So does a trigger pair of a
// sphere and a box or capsule, which Bullet would run through its general convex test
// (several times dearer, and blind to overlaps under 1e-4 m at a box's corner).
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* object0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* object1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    ShapeRecord* ra = SingleShapeOf(object0);
    ShapeRecord* rb = SingleShapeOf(object1);
    if (ra && rb && !ra->world->Allowed(*ra, *rb)) {
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    if (ra && rb && (ra->trigger || rb->trigger) && IsSphere(*object0) && IsSphere(*object1)) {
        if (!dispatcher.needsCollision(object0, object1)) return;
        if (!pair.m_algorithm) pair.m_algorithm = SpherePairStandIn::Make(dispatcher, *object0, *object1);
        if (SpheresOverlap(*object0, *object1)) ra->world->sphereTouches.push_back({ra, rb});
        return;
    }
    if (ra && rb && (ra->trigger || rb->trigger) &&
        ((IsSphere(*object0) && IsBoxOrCapsule(*object1)) || (IsSphere(*object1) && IsBoxOrCapsule(*object0)))) {
        if (!dispatcher.needsCollision(object0, object1)) return;
        if (!pair.m_algorithm) pair.m_algorithm = SpherePairStandIn::Make(dispatcher, *object0, *object1);
        const bool touching = IsSphere(*object0) ? SphereOverlapsPrimitive(*object0, *object1)
                                                 : SphereOverlapsPrimitive(*object1, *object0);
        if (touching) ra->world->sphereTouches.push_back({ra, rb});
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool IsOurs(const btCollisionObject* object) {
    return object->getUserIndex() == k_ShapeObject || object->getUserIndex() == k_BodyObject;
}

const BodyRecord* CarrierOf(const btCollisionObject* object) {
    if (object->getUserIndex() == k_BodyObject) return static_cast<const BodyRecord*>(object->getUserPointer());
    return static_cast<const ShapeRecord*>(object->getUserPointer())->body;
}

Vector3 ShapeScale(const CollisionShape& shape) { return AbsScale(shape.GetTransform().LossyScale()); }

btTransform ShapePose(const CollisionShape& shape) {
    return ToBt(shape.WorldCenter(), shape.GetTransform().Rotation());
}

uint64_t RelativeStamp(const CollisionShape& shape, const BodyRecord& body) {
    return shape.GetTransform().ChangeStamp() - body.body->GetTransform().ChangeStamp();
}

btTransform ChildPose(const CollisionShape& shape, const PhysicsBody& body) {
    const Transform& t = body.GetTransform();
    Quaternion inverse = glm::inverse(t.Rotation());
    Vector3 local = inverse * (shape.WorldCenter() - t.Position());
    return ToBt(local, inverse * shape.GetTransform().Rotation());
}

// Ignores name shapes by instance id and are shared by every world of the engine, so a
// shape that moves to another world (kept across a scene change) keeps them; destroying a
// shape drops them.
// A sorted list rather than a tree: projectiles ignore their launcher's shapes at every
// shot and give them back when they land, and a list that keeps its room takes no block
// from the heap for that.
struct IgnoredShapePairs {
    std::vector<std::pair<int, int>> pairs;
};
std::vector<std::pair<int, int>>& IgnoredPairs() { return CurrentEngineState<IgnoredShapePairs>().pairs; }

std::pair<int, int> PairKey(int a, int b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); }

// A lone solid shape at its body's origin is handed to Bullet as it is: compounds cost
// noticeably more in every pair test.
bool AtOrigin(const btTransform& pose) {
    return pose.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(pose.getRotation().w()) - 1.0f) < 1e-7f;
}

bool SameScale(Vector3 a, Vector3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), Vector3(1e-6f))); }

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
        !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
        return false;
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (!IsOurs(a) || !IsOurs(b)) return true;
    const int kindA = a->getUserIndex2(), kindB = b->getUserIndex2();
    // Scenery never reports against scenery, a body never against itself, and two
    // solids report only when one of them is moved by the world.
    if (!((kindA | kindB) & k_KindCarried)) return false;
    if ((kindA & kindB & k_KindCarried) && CarrierOf(a) == CarrierOf(b)) return false;
    return ((kindA | kindB) & (k_KindTrigger | k_KindDynamic)) != 0;
}

// ---------------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(PhysicsWorld& worldOwner)
    : owner(worldOwner), layerRows(&LayerTable::Rows()), ignoredPairs(&IgnoredPairs()) {
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    dispatcher.setNearCallback(&NearCallback);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(worldOwner.m_Gravity));
    // Only objects that can move have their bounds worked out again each step; static
    // scenery sleeps and is updated where the engine moves it (SyncMovedTransforms).
    world.setForceUpdateAllAabbs(false);
    layerVersion = LayerTable::Version();
}

PhysicsWorld::Impl::~Impl() {
    ClearOwnerLinks();
    RemoveAllJoints();
    for (auto& b : bodies)
        if (b->rigid) world.removeRigidBody(b->rigid.get());
    for (auto& s : shapes)
        if (s->object) world.removeCollisionObject(s->object.get());
}

void PhysicsWorld::Impl::ClearOwnerLinks() {
    for (auto& s : shapes)
        if (s->shape) {
            s->shape->m_World = nullptr;
            s->shape->m_Record = nullptr;
            s->shape = nullptr;
            s->shapeRef = nullptr;
        }
    for (auto& b : bodies)
        if (b->body) {
            b->body->m_World = nullptr;
            b->body->m_Record = nullptr;
            b->body = nullptr;
            b->bodyRef = nullptr;
        }
    for (auto& j : joints)
        if (j->joint) {
            j->joint->m_World = nullptr;
            j->joint->m_Record = nullptr;
            j->joint = nullptr;
        }
}

BodyRecord* PhysicsWorld::Impl::GathererOf(const CollisionShape& shape) const {
    for (const SceneObject* o = &shape.Owner(); o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* body = dynamic_cast<PhysicsBody*>(c.get()); body && body->m_World == &owner && body->m_Record)
                return body->m_Record;
    return nullptr;
}

void PhysicsWorld::Impl::DirtyShapesUnder(const SceneObject& root) {
    shapesUnder.clear();
    root.GetComponentsInChildren(shapesUnder, true);
    for (CollisionShape* s : shapesUnder)
        if (s->m_World == &owner && s->m_Record) {
            s->m_Record->dirty = true;
            pending = true;
        }
}

bool PhysicsWorld::Impl::IsIgnored(int a, int b) const {
    return !ignoredPairs->empty() && std::binary_search(ignoredPairs->begin(), ignoredPairs->end(), PairKey(a, b));
}

bool PhysicsWorld::Impl::Allowed(const ShapeRecord& a, const ShapeRecord& b) const {
    if (!a.Live() || !b.Live()) return false;
    if (a.body && a.body == b.body) return false;
    const bool layersCollide = a.layer >= 0 && a.layer < k_LayerCount &&
                               ((*layerRows)[static_cast<size_t>(a.layer)] & LayerBit(b.layer)) != 0;
    return layersCollide && !IsIgnored(a.instanceId, b.instanceId);
}

btCollisionObject* PhysicsWorld::Impl::ObjectOf(const ShapeRecord& shape) const {
    if (shape.object) return shape.object.get();
    if (shape.body && shape.childIndex >= 0) return shape.body->rigid.get();
    return nullptr;
}

void PhysicsWorld::Impl::DropContacts(btCollisionObject* object) {
    if (object && object->getBroadphaseHandle())
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(), &dispatcher);
}

// ---------------------------------------------------------------------------------------
// Flushing: the one place where records become Bullet objects and back.

void PhysicsWorld::Impl::UnplaceShape(ShapeRecord& s) {
    if (s.object) {
        world.removeCollisionObject(s.object.get());
        s.object.reset();
    }
    if (BodyRecord* b = s.body) {
        auto& list = s.childIndex >= 0 ? b->solids : b->triggers;
        std::erase(list, &s);
        if (s.childIndex >= 0) b->dirty = true;
    }
    s.body = nullptr;
    s.childIndex = -1;
}

void PhysicsWorld::Impl::PlaceShape(ShapeRecord& s) {
    BodyRecord* body = GathererOf(*s.shape);
    s.body = body;
    if (!s.geometry) return;
    if (body && !s.trigger) {
        s.childIndex = static_cast<int>(body->solids.size());
        body->solids.push_back(&s);
        body->dirty = true;
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(s.geometry.get());
    object->setUserPointer(&s);
    object->setUserIndex(k_ShapeObject);
    // An own object is a trigger or static scenery: what a body carries solid is in its compound.
    object->setUserIndex2((s.trigger ? k_KindTrigger : 0) | (body ? k_KindCarried : 0));
    int flags = object->getCollisionFlags();
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    // Static solids never wake (Bullet does not wake static objects, and pairs of two of
    // them are filtered out anyway); triggers and what a body carries stay awake.
    object->setActivationState(body || s.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object->setWorldTransform(ShapePose(*s.shape));
    object->setInterpolationWorldTransform(object->getWorldTransform());
    world.addCollisionObject(object.get(), static_cast<int>(LayerBit(s.layer)),
                             static_cast<int>(LayerTable::CollisionMask(s.layer)));
    s.object = std::move(object);
    s.stamp = s.shape->GetTransform().ChangeStamp();
    if (body) body->triggers.push_back(&s);
}

void PhysicsWorld::Impl::RemoveBodyObject(BodyRecord& b) {
    if (b.rigid) {
        world.removeRigidBody(b.rigid.get());
        b.rigid.reset();
    }
    b.compound.reset();
    b.empty.reset();
}

void PhysicsWorld::Impl::BuildBody(BodyRecord& b) {
    PhysicsBody& pb = *b.body;
    Vector3 velocity = pb.m_Velocity;
    Vector3 angular = pb.m_AngularVelocity;
    if (b.rigid) {
        velocity = FromBt(b.OriginVelocity());
        angular = FromBt(b.rigid->getAngularVelocity());
    }
    RemoveBodyObject(b);

    const Transform& t = pb.GetTransform();
    int group = 0, mask = 0;
    btCollisionShape* shape;
    b.shifted = false;
    b.shift = btTransform::getIdentity();
    if (b.solids.empty()) {
        b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
    } else if (const btTransform lonePose = b.solids.size() == 1 ? ChildPose(*b.solids.front()->shape, pb) : btTransform();
               b.solids.size() == 1 && (AtOrigin(lonePose) || pb.isKinematic)) {
        // A dynamic body keeps its compound: it turns about its origin with the compound's
        // inertia, which a shifted shape would change.
        if (!AtOrigin(lonePose)) {
            b.shifted = true;
            b.shift = lonePose;
        }
        ShapeRecord& s = *b.solids.front();
        s.childIndex = 0;
        s.stamp = RelativeStamp(*s.shape, b);
        group = static_cast<int>(LayerBit(s.layer));
        mask = static_cast<int>(LayerTable::CollisionMask(s.layer));
        shape = s.geometry.get();
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (size_t i = 0; i < b.solids.size(); ++i) {
            ShapeRecord& s = *b.solids[i];
            s.childIndex = static_cast<int>(i);
            s.stamp = RelativeStamp(*s.shape, b);
            b.compound->addChildShape(ChildPose(*s.shape, pb), s.geometry.get());
            group |= static_cast<int>(LayerBit(s.layer));
            mask |= static_cast<int>(LayerTable::CollisionMask(s.layer));
        }
        shape = b.compound.get();
    }

    b.kinematic = pb.isKinematic;
    b.mass = pb.mass;
    b.gravity = pb.useGravity;
    const float mass = b.kinematic ? 0.0f : std::max(pb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        if (b.solids.empty()) inertia = btVector3(mass, mass, mass) * 0.4f;
        else shape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = b.RigidPose(ToBt(t.Position(), t.Rotation()));
    info.m_friction = 0.6f;
    info.m_angularDamping = 0.05f;
    b.rigid = std::make_unique<btRigidBody>(info);
    b.rigid->setUserPointer(&b);
    b.rigid->setUserIndex(k_BodyObject);
    b.rigid->setUserIndex2(k_KindCarried | (b.kinematic ? 0 : k_KindDynamic));
    int flags = b.rigid->getCollisionFlags();
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.rigid->setCollisionFlags(flags);
    if (!b.gravity) b.rigid->setFlags(b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.rigid->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(b.rigid.get(), group, mask);
    if (!b.gravity) b.rigid->setGravity(btVector3(0, 0, 0));
    if (!b.kinematic) {
        b.rigid->setLinearVelocity(ToBt(velocity));
        b.rigid->setAngularVelocity(ToBt(math::ClampMagnitude(angular, pb.maxAngularVelocity)));
        b.rigid->applyCentralForce(ToBt(pb.m_PendingForce));
        b.rigid->applyCentralImpulse(ToBt(pb.m_PendingImpulse));
    }
    pb.m_PendingForce = Vector3{0};
    pb.m_PendingImpulse = Vector3{0};
    b.stamp = t.ChangeStamp();
    b.builtScale = AbsScale(t.LossyScale());
    b.dirty = false;
}

void PhysicsWorld::Impl::Flush() {
    if (!pending) return;
    pending = false;
    // Shapes built from replaced geometry stay alive until every compound that named it
    // has been rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retired;
    DropJoints(false);

    for (auto& b : bodies) {
        if (b->Live()) continue;
        RemoveBodyObject(*b);
        for (ShapeRecord* s : b->triggers)
            if (s->object) {
                world.removeCollisionObject(s->object.get());
                s->object.reset();
            }
        for (auto* list : {&b->solids, &b->triggers})
            for (ShapeRecord* s : *list) {
                s->body = nullptr;
                s->childIndex = -1;
                s->dirty = true;
            }
        b->solids.clear();
        b->triggers.clear();
    }
    for (auto& s : shapes)
        if (!s->Live()) UnplaceShape(*s);

    for (auto& s : shapes) {
        if (!s->Live() || !s->dirty) continue;
        UnplaceShape(*s);
        CollisionShape& shape = *s->shape;
        const Vector3 scale = ShapeScale(shape);
        if (s->version != shape.Version() || !SameScale(scale, s->builtScale) || s->trigger != shape.isTrigger) {
            if (s->geometry) retired.push_back(std::move(s->geometry));
            s->geometry = shape.BuildShape(scale);
            if (s->geometry) s->geometry->setUserPointer(s.get());
            s->version = shape.Version();
            s->builtScale = scale;
        }
        s->trigger = shape.isTrigger;
        s->layer = std::clamp(shape.Owner().layer, 0, k_LayerCount - 1);
        PlaceShape(*s);
        s->dirty = false;
    }

    DropJoints(true);
    for (auto& b : bodies)
        if (b->Live() && b->dirty) BuildBody(*b);
    BuildJoints();

    RetireDeadRecords();
}

namespace {

// Moves the dead records of `records` to `spares`, keeping the order of the live ones.
template <typename Record, typename Reset>
void Retire(std::vector<std::unique_ptr<Record>>& records, std::vector<std::unique_ptr<Record>>& spares, Reset reset) {
    size_t kept = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i]->Live()) {
            if (kept != i) records[kept] = std::move(records[i]);
            ++kept;
            continue;
        }
        reset(*records[i]);
        spares.push_back(std::move(records[i]));
    }
    records.resize(kept);
}

}  // namespace

void PhysicsWorld::Impl::RetireDeadRecords() {
    Retire(shapes, spareShapes, [](ShapeRecord& s) { s = ShapeRecord{}; });
    for (size_t i = 0; i < shapes.size(); ++i) shapes[i]->slot = static_cast<uint32_t>(i);
    Retire(bodies, spareBodies, [](BodyRecord& b) {
        // The lists keep their room for the body that gets the record next.
        std::vector<ShapeRecord*> solids = std::move(b.solids), triggers = std::move(b.triggers);
        b = BodyRecord{};
        solids.clear();
        triggers.clear();
        b.solids = std::move(solids);
        b.triggers = std::move(triggers);
    });
}

std::unique_ptr<ShapeRecord> PhysicsWorld::Impl::NewShapeRecord() {
    if (spareShapes.empty()) return std::make_unique<ShapeRecord>();
    std::unique_ptr<ShapeRecord> record = std::move(spareShapes.back());
    spareShapes.pop_back();
    return record;
}

std::unique_ptr<BodyRecord> PhysicsWorld::Impl::NewBodyRecord() {
    if (spareBodies.empty()) {
        // Room for a shape of each kind from the start: spare records go to any body, and
        // one that never held a trigger would otherwise grow its list on a warm step.
        auto record = std::make_unique<BodyRecord>();
        record->solids.reserve(1);
        record->triggers.reserve(1);
        return record;
    }
    std::unique_ptr<BodyRecord> record = std::move(spareBodies.back());
    spareBodies.pop_back();
    return record;
}

// ---------------------------------------------------------------------------------------
// Keeping Bullet and the Transforms in step.

void PhysicsWorld::Impl::PollChanges() {
    if (LayerTable::Version() != layerVersion) {
        layerVersion = LayerTable::Version();
        for (auto& s : shapes) s->dirty = true;
        for (auto& b : bodies) b->dirty = true;
        pending = true;
    }
    for (auto& b : bodies) {
        if (!b->Live() || !b->rigid) continue;
        const PhysicsBody& pb = *b->body;
        if (pb.isKinematic != b->kinematic || pb.useGravity != b->gravity || pb.mass != b->mass) {
            b->dirty = true;
            pending = true;
        }
        if (pb.GetTransform().ChangeStamp() != b->stamp && !SameScale(AbsScale(pb.GetTransform().LossyScale()), b->builtScale)) {
            b->dirty = true;
            for (ShapeRecord* s : b->solids) s->dirty = true;
            for (ShapeRecord* s : b->triggers) s->dirty = true;
            pending = true;
        }
    }
    for (auto& s : shapes) {
        if (!s->Live()) continue;
        const CollisionShape& shape = *s->shape;
        if (shape.Owner().layer != s->layer || shape.isTrigger != s->trigger || shape.Version() != s->version) {
            s->dirty = true;
            pending = true;
            continue;
        }
        if (!s->body || s->childIndex < 0 || !s->body->rigid) continue;
        // A solid child moved against its body (an animated limb): move it in the compound.
        const uint64_t relative = RelativeStamp(shape, *s->body);
        if (relative == s->stamp) continue;
        s->stamp = relative;
        if (!s->body->compound || !SameScale(ShapeScale(shape), s->builtScale)) {
            s->dirty = true;
            pending = true;
            continue;
        }
        s->body->compound->updateChildTransform(s->childIndex, ChildPose(shape, *s->body->body));
        DropContacts(s->body->rigid.get());
    }
}

void PhysicsWorld::Impl::SyncMovedTransforms(bool computeKinematicVelocity) {
    for (auto& b : bodies) {
        if (!b->Live() || !b->rigid) continue;
        const Transform& t = b->body->GetTransform();
        const uint64_t stamp = t.ChangeStamp();
        if (stamp == b->stamp) continue;
        b->stamp = stamp;
        const btTransform pose = b->RigidPose(ToBt(t.Position(), t.Rotation()));
        b->rigid->setWorldTransform(pose);
        // A kinematic body keeps its previous pose as the interpolation pose, from which
        // Bullet derives the velocity it pushes with; a dynamic one is teleported.
        if (!b->kinematic || !computeKinematicVelocity) b->rigid->setInterpolationWorldTransform(pose);
        world.updateSingleAabb(b->rigid.get());
    }
    for (auto& s : shapes) {
        if (!s->Live() || !s->object) continue;
        const uint64_t stamp = s->shape->GetTransform().ChangeStamp();
        if (stamp == s->stamp) continue;
        s->stamp = stamp;
        s->object->setWorldTransform(ShapePose(*s->shape));
        s->object->setInterpolationWorldTransform(s->object->getWorldTransform());
        world.updateSingleAabb(s->object.get());
    }
}

// Bodies nested in other bodies (the limbs of a ragdoll) are written after their parents:
// a child's world pose written first would be carried off when its parent moves.
void PhysicsWorld::Impl::WriteBack() {
    writeOrder.clear();
    for (auto& b : bodies) {
        if (!b->Live() || !b->rigid || b->kinematic) continue;
        int depth = 0;
        for (const SceneObject* o = b->body->Owner().Parent(); o; o = o->Parent()) ++depth;
        writeOrder.emplace_back(depth, b.get());
    }
    // Ties go by registration id: a plain sort needs no buffer, so a warm step allocates nothing.
    std::sort(writeOrder.begin(), writeOrder.end(), [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first < y.first : x.second->id < y.second->id;
    });
    for (auto& [depth, b] : writeOrder) {
        PhysicsBody& pb = *b->body;
        const btTransform& pose = b->rigid->getWorldTransform();
        pb.GetTransform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        const btVector3 w = b->rigid->getAngularVelocity();
        if (w.length2() > pb.maxAngularVelocity * pb.maxAngularVelocity)
            b->rigid->setAngularVelocity(ToBt(math::ClampMagnitude(FromBt(w), pb.maxAngularVelocity)));
    }
    for (auto& [depth, b] : writeOrder) b->stamp = b->body->GetTransform().ChangeStamp();
}

// ---------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : m_Impl(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::For(Scene& scene) { return scene.GetOrAddExtension<PhysicsWorld>(); }

PhysicsWorld& PhysicsWorld::For(const SceneObject& object) {
    Scene* scene = object.GetScene();
    if (Engine* engine = Engine::CurrentOrNull()) {
        Scene* active = engine->Scenes().ActiveScene();
        if (!scene || (scene == &engine->Scenes().KeptScene() && active)) scene = active;
    }
    if (!scene) throw std::logic_error("A physics component needs an object in a scene");
    return For(*scene);
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    m_Gravity = gravity;
    m_Impl->world.setGravity(physics_detail::ToBt(gravity));
}

void PhysicsWorld::Step(float deltaTime) {
    if (deltaTime <= 0) return;
    Impl& impl = *m_Impl;
    impl.stepLength = deltaTime;
    impl.PollChanges();
    impl.Flush();
    impl.SyncMovedTransforms(true);
    impl.sphereTouches.clear();
    // Room for as many touches as there are pairs now, and some: the count follows the herd.
    if (const auto pairCount = static_cast<size_t>(impl.broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
        impl.sphereTouches.capacity() < pairCount)
        impl.sphereTouches.reserve(pairCount + pairCount / 2);
    impl.world.stepSimulation(deltaTime, 0, deltaTime);
    impl.WriteBack();
    impl.HarvestAndDeliver();
    impl.Flush();
}

void PhysicsWorld::SyncTransforms() {
    m_Impl->PollChanges();
    m_Impl->Flush();
    m_Impl->SyncMovedTransforms(false);
}

int PhysicsWorld::BodyCount() const noexcept {
    return static_cast<int>(std::count_if(m_Impl->bodies.begin(), m_Impl->bodies.end(), [](auto& b) { return b->Live(); }));
}

int PhysicsWorld::ShapeCount() const noexcept {
    return static_cast<int>(std::count_if(m_Impl->shapes.begin(), m_Impl->shapes.end(), [](auto& s) { return s->Live(); }));
}

void PhysicsWorld::Add(CollisionShape& shape) {
    if (shape.m_Record) return;
    auto record = m_Impl->NewShapeRecord();
    record->world = m_Impl.get();
    record->shape = &shape;
    record->shapeRef = &shape;
    record->id = m_Impl->nextId++;
    record->instanceId = shape.GetInstanceId();
    shape.m_World = this;
    shape.m_Record = record.get();
    record->slot = static_cast<uint32_t>(m_Impl->shapes.size());
    m_Impl->shapes.push_back(std::move(record));
    m_Impl->pending = true;
}

void PhysicsWorld::Remove(CollisionShape& shape) {
    if (shape.m_World != this || !shape.m_Record) return;
    shape.m_Record->shape = nullptr;
    shape.m_Record->shapeRef = nullptr;
    shape.m_Record = nullptr;
    shape.m_World = nullptr;
    m_Impl->pending = true;
}

void PhysicsWorld::Changed(CollisionShape& shape) {
    if (shape.m_World != this || !shape.m_Record) return;
    shape.m_Record->dirty = true;
    m_Impl->pending = true;
}

void PhysicsWorld::Add(PhysicsBody& body) {
    if (body.m_Record) return;
    auto record = m_Impl->NewBodyRecord();
    record->world = m_Impl.get();
    record->body = &body;
    record->bodyRef = &body;
    record->id = m_Impl->nextId++;
    body.m_World = this;
    body.m_Record = record.get();
    m_Impl->bodies.push_back(std::move(record));
    m_Impl->DirtyShapesUnder(body.Owner());
    m_Impl->pending = true;
}

void PhysicsWorld::Remove(PhysicsBody& body) {
    if (body.m_World != this || !body.m_Record) return;
    if (btRigidBody* rigid = body.m_Record->rigid.get()) {
        body.m_Velocity = FromBt(body.m_Record->OriginVelocity());
        body.m_AngularVelocity = FromBt(rigid->getAngularVelocity());
    }
    body.m_Record->body = nullptr;
    body.m_Record->bodyRef = nullptr;
    body.m_Record = nullptr;
    body.m_World = nullptr;
    m_Impl->pending = true;
}

void PhysicsWorld::Changed(PhysicsBody& body) {
    if (body.m_World != this || !body.m_Record) return;
    body.m_Record->dirty = true;
    m_Impl->pending = true;
}

std::vector<Ref<Component>> PhysicsWorld::DetachForeign(const Scene& scene) {
    std::vector<Ref<Component>> moved;
    for (auto& b : m_Impl->bodies)
        if (b->Live() && b->body->Owner().GetScene() != &scene) moved.emplace_back(b->body);
    for (auto& s : m_Impl->shapes)
        if (s->Live() && s->shape->Owner().GetScene() != &scene) moved.emplace_back(s->shape);
    for (auto& ref : moved) {
        if (auto* body = dynamic_cast<PhysicsBody*>(ref.Get())) Remove(*body);
        else if (auto* shape = dynamic_cast<CollisionShape*>(ref.Get())) Remove(*shape);
    }
    m_Impl->Flush();
    return moved;
}

void PhysicsWorld::IgnoreCollision(CollisionShape& a, CollisionShape& b, bool ignore) {
    const auto key = PairKey(a.GetInstanceId(), b.GetInstanceId());
    std::vector<std::pair<int, int>>& ignored = *m_Impl->ignoredPairs;
    const auto at = std::lower_bound(ignored.begin(), ignored.end(), key);
    const bool present = at != ignored.end() && *at == key;
    if (ignore && !present) ignored.insert(at, key);
    else if (!ignore && present) ignored.erase(at);
    m_Impl->Flush();
    for (CollisionShape* s : {&a, &b})
        if (s->m_World == this && s->m_Record) m_Impl->DropContacts(m_Impl->ObjectOf(*s->m_Record));
}

bool PhysicsWorld::IsCollisionIgnored(const CollisionShape& a, const CollisionShape& b) const {
    return m_Impl->IsIgnored(a.GetInstanceId(), b.GetInstanceId());
}

void PhysicsWorld::Forget(const CollisionShape& shape) {
    const int id = shape.GetInstanceId();
    std::erase_if(IgnoredPairs(), [id](const auto& p) { return p.first == id || p.second == id; });
}

}  // namespace hb
