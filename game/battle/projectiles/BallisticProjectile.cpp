/*
 * Places the shell, gives its physics body a launch velocity and then keeps it pointing along its
 * flight. The three public launch methods differ in how they obtain the velocity and all end in
 * Fire. After that OnFrame turns the shell and times the collision pass-through, while
 * OnPhysicsStep caps its speed. Disabling resets the flight state, so the object can be launched
 * again.
 */
#include "game/battle/projectiles/BallisticProjectile.h"

#include <algorithm>
#include <cmath>

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(BallisticProjectile) {
    type.Base<Component>();
    type.Field("arcPreference", &BallisticProjectile::arcPreference);
    type.Field("fireMode", &BallisticProjectile::fireMode);
    type.Field("firingAngle", &BallisticProjectile::firingAngle);
    type.Field("startSpeed", &BallisticProjectile::startSpeed);
    type.Field("collisionIgnoreTime", &BallisticProjectile::collisionIgnoreTime);
    RegisterEnum<BallisticArcHeight>({{"UseHigh", BallisticArcHeight::UseHigh},
                                      {"UseLow", BallisticArcHeight::UseLow},
                                      {"PreferHigh", BallisticArcHeight::PreferHigh},
                                      {"PreferLow", BallisticArcHeight::PreferLow}});
    RegisterEnum<BallisticFireMode>(
        {{"UseLaunchSpeed", BallisticFireMode::UseLaunchSpeed}, {"UseLaunchAngle", BallisticFireMode::UseLaunchAngle}});
}

namespace {
float WorldGravity() { return std::fabs(Physics::Gravity().y); }
}  // namespace

void BallisticProjectile::OnCreate() {
    m_Rigidbody = GetComponent<PhysicsBody>();
    m_Ignored.Collect(Owner());
}

// The fire mode decides which setting is given and which is solved. A fixed angle overwrites
// `startSpeed` with the speed found, and a fixed speed overwrites `firingAngle`. If the solver
// finds no arc it returns a zero vector, and the shell starts at rest from the start point.
void BallisticProjectile::FireAtPoint(Vector3 startPoint, Vector3 targetPoint) {
    GetTransform().SetPosition(startPoint);
    const float g = WorldGravity();
    Vector3 velocity{0};
    if (fireMode == BallisticFireMode::UseLaunchAngle) {
        velocity = Ballistics::CalculateBallisticFireVectorFromAngle(startPoint, targetPoint, firingAngle, g);
        startSpeed = math::Magnitude(velocity);
    } else {
        velocity = Ballistics::CalculateBallisticFireVectorFromVelocity(startPoint, targetPoint, startSpeed, arcPreference, g);
        firingAngle = Ballistics::CalculateBallisticFireAngle(startPoint, targetPoint, startSpeed, arcPreference, g);
    }
    Fire(velocity);
}

void BallisticProjectile::FireInDirection(Vector3 startPoint, Vector3 fireVector) {
    GetTransform().SetPosition(startPoint);
    // Only the direction of `fireVector` counts; a vector too short to normalise gives zero
    // velocity.
    Fire(Ballistics::SafeNormalize(fireVector) * startSpeed);
}

void BallisticProjectile::FireAtVelocity(Vector3 startPoint, Vector3 fireVelocity) {
    GetTransform().SetPosition(startPoint);
    startSpeed = math::Magnitude(fireVelocity);
    Fire(fireVelocity);
}

// Earlier pass-through is cancelled here, so IgnoreCollision must be called after a launch, not
// before it. The event is raised last, which lets a subscriber call it from the handler and find
// the velocity already set.
void BallisticProjectile::Fire(Vector3 firingVector) {
    // A zero vector has no direction to look along, so the shell keeps its rotation.
    if (math::SqrMagnitude(firingVector) > 0) GetTransform().SetRotation(math::LookRotation(firingVector, math::kUp));
    if (PhysicsBody* body = m_Rigidbody.Get()) body->SetVelocity(CapProjectileVelocity(firingVector));
    m_Fired = true;
    RestoreCollisions();
    if (m_FiredEvent.HasSubscribers()) m_FiredEvent.Raise();
}

void BallisticProjectile::IgnoreCollision(std::span<const Ref<CollisionShape>> collidersToIgnore) {
    // A time of zero or less switches the pass-through off.
    if (collisionIgnoreTime <= 0) return;
    m_IgnoringCollsions = true;
    // A further call during the pass-through restarts the time for all shapes added so far.
    m_CollisionIgnoreCount = 0;
    m_Ignored.Add(collidersToIgnore);
}

void BallisticProjectile::RestoreCollisions() {
    m_Ignored.Restore();
    m_IgnoringCollsions = false;
}

void BallisticProjectile::OnFrame() {
    if (!m_Fired) return;
    if (m_IgnoringCollsions) {
        m_CollisionIgnoreCount += Time::DeltaTime();
        // The count grows by whole frames: with 0.35 seconds and frames of 0.1, collisions return
        // on the fourth frame.
        if (m_CollisionIgnoreCount >= collisionIgnoreTime) RestoreCollisions();
    }
    // A body at rest keeps its last rotation, as there is no direction to derive a new one from.
    if (const PhysicsBody* body = m_Rigidbody.Get(); body && math::SqrMagnitude(body->Velocity()) > 0)
        GetTransform().SetRotation(math::LookRotation(body->Velocity(), math::kUp));
}

// Gravity keeps adding speed after launch, so the cap from Fire has to be applied again on each
// step.
void BallisticProjectile::OnPhysicsStep() {
    if (PhysicsBody* body = m_Rigidbody.Get(); body && m_Fired) body->SetVelocity(CapProjectileVelocity(body->Velocity()));
}

// A shell pooled mid-ignore gives the scenery back, so its next flight collides normally.
void BallisticProjectile::OnDisable() {
    RestoreCollisions();
    // Stops the per-frame and per-step work until the next Fire.
    m_Fired = false;
}

}  // namespace hb
