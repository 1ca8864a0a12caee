// The joints of a world: Bullet constraints between the rigid bodies of two records. A
// constraint names its rigid bodies, so it leaves Bullet before either of them is rebuilt
// or removed and is made again once both exist.
#include <algorithm>

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"

namespace hb {

using namespace physics_detail;

namespace {

// Bullet joins a single-body constraint to a fixed body of its own, which has no record
// and never goes away.
bool Gone(const btRigidBody& rigid) {
    const auto* record = static_cast<const BodyRecord*>(rigid.getUserPointer());
    return record && !record->Live();
}

// Adds to Gone the bodies marked dirty, whose rigid body is about to be replaced while the
// constraint still refers to the old one.
bool Changing(const btRigidBody& rigid) {
    const auto* record = static_cast<const BodyRecord*>(rigid.getUserPointer());
    return record && (!record->Live() || record->dirty);
}

// The record of a rigid body of this world (BuildJoints only meets those).
const BodyRecord& RecordOf(const btRigidBody& rigid) { return *static_cast<const BodyRecord*>(rigid.getUserPointer()); }

}  // namespace

// Takes out constraints whose joint or either body is gone and, on request, those whose bodies
// await a rebuild. Live joints keep their record and stored frames, so BuildJoints can make the
// constraint again.
void PhysicsWorld::Impl::DropJoints(bool includeDirtyBodies) {
    for (auto& j : joints) {
        if (!j->constraint) continue;
        const btRigidBody& a = j->constraint->getRigidBodyA();
        const btRigidBody& b = j->constraint->getRigidBodyB();
        const bool bodiesGone = Gone(a) || Gone(b);
        const bool bodiesChanging = includeDirtyBodies && (Changing(a) || Changing(b));
        if (j->Live() && !bodiesGone && !bodiesChanging) continue;
        // Bullet's world holds a plain pointer, so the constraint must leave it before reset()
        // destroys it.
        world.removeConstraint(j->constraint.get());
        j->constraint.reset();
    }
    // Runs after the loop, when no dead record still has a constraint inside Bullet.
    std::erase_if(joints, [](const auto& j) { return !j->Live(); });
}

// Can be called repeatedly: joints already built are passed over, and one whose bodies are not
// ready stays without a constraint until a later call.
void PhysicsWorld::Impl::BuildJoints() {
    for (auto& j : joints) {
        if (!j->Live() || j->constraint) continue;
        Joint& joint = *j->joint;
        auto rigidOf = [this](PhysicsBody* body) -> btRigidBody* {
            if (!body || body->m_World != &owner || !body->m_Record) return nullptr;
            return body->m_Record->rigid.get();
        };
        btRigidBody* own = rigidOf(joint.Owner().GetComponent<PhysicsBody>());
        if (!own) continue;
        btRigidBody* other = nullptr;
        if (joint.connectedBody) {
            other = rigidOf(joint.connectedBody.Get());
            // A connected body that is not ready makes the joint wait; going on with null would
            // pin it to the world instead. A joint from a body to itself is never built.
            if (!other || other == own) continue;
        }
        // Frames are measured once and kept, so a rebuild restores the original attachment instead
        // of the drifted one. Without rotation, an anchor at x = 10 between bodies at 8 and 13 is
        // stored as 2 and -3.
        if (!j->framesKnown) {
            const Transform& t = joint.GetTransform();
            const Vector3 axis = math::Normalized(t.TransformDirection(joint.axis));
            // A zero axis has no direction, so the frame axis stands in and the turn becomes none.
            const Quaternion turn = math::FromToRotation(joint.FrameAxis(), glm::length(axis) > 0 ? axis : joint.FrameAxis());
            const btTransform frame = ToBt(t.TransformPoint(joint.anchor), turn);
            j->frameOwn = RecordOf(*own).BodyPose().inverse() * frame;
            j->frameOther = other ? RecordOf(*other).BodyPose().inverse() * frame : frame;
            j->framesKnown = true;
        }
        // The stored frames are relative to BodyPose and are converted for the current rigid body
        // at each build. With no other body, frameOther is already in world space.
        j->constraint = joint.BuildConstraint(*own, other, RecordOf(*own).RigidFrame(j->frameOwn),
                                              other ? RecordOf(*other).RigidFrame(j->frameOther) : j->frameOther);
        // Bullet's flag means "disable collisions between the linked bodies", hence the negation.
        world.addConstraint(j->constraint.get(), !joint.enableCollision);
    }
}

// Only the constraints go; the records stay, so BuildJoints can restore them.
void PhysicsWorld::Impl::RemoveAllJoints() {
    for (auto& j : joints)
        if (j->constraint) {
            world.removeConstraint(j->constraint.get());
            j->constraint.reset();
        }
}

void PhysicsWorld::Add(Joint& joint) {
    if (joint.m_Record) return;
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    joint.m_World = this;
    // The joint borrows this pointer while the world's list owns the record. Each record is its
    // own allocation, so the address survives growth of the list.
    joint.m_Record = record.get();
    m_Impl->joints.push_back(std::move(record));
    m_Impl->pending = true;
}

void PhysicsWorld::Remove(Joint& joint) {
    if (joint.m_World != this || !joint.m_Record) return;
    // Cuts the record loose without touching Bullet; the constraint and the record itself go in
    // the next DropJoints.
    joint.m_Record->joint = nullptr;
    joint.m_Record = nullptr;
    joint.m_World = nullptr;
    m_Impl->pending = true;
}

void PhysicsWorld::Changed(Joint& joint) {
    if (joint.m_World != this || !joint.m_Record) return;
    JointRecord& record = *joint.m_Record;
    if (record.constraint) {
        m_Impl->world.removeConstraint(record.constraint.get());
        record.constraint.reset();
    }
    // Unlike a body rebuild, a changed joint forgets its frames, so anchor and axis are measured
    // again from the poses at the next build.
    record.framesKnown = false;
    m_Impl->pending = true;
}

int PhysicsWorld::JointCount() const noexcept {
    return static_cast<int>(std::count_if(m_Impl->joints.begin(), m_Impl->joints.end(), [](auto& j) { return j->Live(); }));
}

}  // namespace hb
