/*
 * Gives a scene object a rigid body whose state has two homes: the component's own fields until
 * the world has made a Bullet body, and that Bullet body from then on. Getters pick the home
 * through RigidOf, and setters keep the stored copy as well. OnEnable registers with the owner's
 * world; disabling, destroying and the destructor all unregister, each checking m_World first.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"

namespace hb {

using physics_detail::FromBt;
using physics_detail::ToBt;

// Settings are registered here; velocities and pending forces are run-time state and are not.
HB_REGISTER(PhysicsBody) {
    type.Base<Component>();
    type.Field("mass", &PhysicsBody::mass);
    type.Field("isKinematic", &PhysicsBody::isKinematic);
    type.Field("useGravity", &PhysicsBody::useGravity);
    type.Field("maxAngularVelocity", &PhysicsBody::maxAngularVelocity);
}

namespace {
// Null covers two cases, no record yet and a record whose rigid body has not been built, so
// callers need a single test.
btRigidBody* RigidOf(physics_detail::BodyRecord* record) { return record ? record->rigid.get() : nullptr; }
}  // namespace

PhysicsBody::~PhysicsBody() {
    if (m_World) m_World->Remove(*this);
}

Vector3 PhysicsBody::Velocity() const {
    // Bullet's own linear velocity belongs to the centre of mass, so the record is asked for the
    // velocity at the origin.
    if (RigidOf(m_Record)) return FromBt(m_Record->OriginVelocity());
    return m_Velocity;
}

void PhysicsBody::SetVelocity(Vector3 velocity) {
    m_Velocity = velocity;
    // Bullet is left alone for a kinematic body: the stored value changes, but Velocity() goes on
    // reading the rigid body.
    if (btRigidBody* rigid = RigidOf(m_Record); rigid && !m_Record->kinematic) rigid->setLinearVelocity(ToBt(velocity));
}

Vector3 PhysicsBody::AngularVelocity() const {
    if (btRigidBody* rigid = RigidOf(m_Record)) return FromBt(rigid->getAngularVelocity());
    return m_AngularVelocity;
}

void PhysicsBody::SetAngularVelocity(Vector3 angularVelocity) {
    // The cap is on the vector's length, not on each axis. With a cap of 7, (6, 6, 0) has length
    // 8.49 and becomes about (4.95, 4.95, 0).
    m_AngularVelocity = math::ClampMagnitude(angularVelocity, maxAngularVelocity);
    if (btRigidBody* rigid = RigidOf(m_Record); rigid && !m_Record->kinematic)
        rigid->setAngularVelocity(ToBt(m_AngularVelocity));
}

void PhysicsBody::SetMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity = std::max(0.0f, radiansPerSecond);
    // Passes the present spin through the clamp again, so a lowered cap acts at once instead of at
    // the next set.
    SetAngularVelocity(AngularVelocity());
}

void PhysicsBody::SetKinematic(bool kinematic) {
    isKinematic = kinematic;
    // The world is told because the rigid body was built from the old setting; assigning the
    // public field directly skips this. The gravity and mass setters follow the same rule.
    if (m_World) m_World->Changed(*this);
}

void PhysicsBody::SetUseGravity(bool gravity) {
    useGravity = gravity;
    if (m_World) m_World->Changed(*this);
}

void PhysicsBody::SetMass(float kilograms) {
    mass = kilograms;
    if (m_World) m_World->Changed(*this);
}

void PhysicsBody::AddForce(Vector3 force) {
    if (btRigidBody* rigid = RigidOf(m_Record); rigid && !m_Record->kinematic) rigid->applyCentralForce(ToBt(force));
    else m_PendingForce += force;
}

void PhysicsBody::AddImpulse(Vector3 impulse) {
    if (btRigidBody* rigid = RigidOf(m_Record); rigid && !m_Record->kinematic) rigid->applyCentralImpulse(ToBt(impulse));
    else m_PendingImpulse += impulse;
}

// Works before the rigid body exists too, since Velocity() then reads the stored value and
// repeated changes accumulate there.
void PhysicsBody::AddVelocityChange(Vector3 deltaVelocity) { SetVelocity(Velocity() + deltaVelocity); }

Vector3 PhysicsBody::Position() const {
    if (RigidOf(m_Record)) return FromBt(m_Record->BodyPose().getOrigin());
    return GetTransform().Position();
}

Quaternion PhysicsBody::Rotation() const {
    if (RigidOf(m_Record)) return FromBt(m_Record->BodyPose().getRotation());
    return GetTransform().Rotation();
}

void PhysicsBody::OnEnable() { PhysicsWorld::For(Owner()).Add(*this); }

void PhysicsBody::OnDisable() {
    if (m_World) m_World->Remove(*this);
}

void PhysicsBody::OnDestroy() {
    if (m_World) m_World->Remove(*this);
}

}  // namespace hb
