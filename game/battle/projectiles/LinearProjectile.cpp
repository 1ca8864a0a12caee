/*
 * Drives a projectile by writing velocities to its physics body. The public firing calls place the
 * object and end in the virtual Fire, which marks it as flying, turns it, sets the velocity and
 * raises the fired event; the frame and physics steps do nothing to the flight until then. The
 * homing kind needs its target set before it is fired, and turns body and velocity together onto
 * the target. The wobbling kind runs a small state machine that weaves, turns and then hands over
 * to the homing step. Disabling clears the flight state, so a reused object must be fired afresh.
 */
#include "game/battle/projectiles/LinearProjectile.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Time.h"
#include "game/battle/projectiles/Ballistics.h"
#include "game/battle/health/Targetable.h"

namespace hb {

HB_REGISTER(LinearProjectile) {
    type.Base<Component>();
    type.Field("acceleration", &LinearProjectile::acceleration);
    type.Field("startSpeed", &LinearProjectile::startSpeed);
}
HB_REGISTER(HomingLinearProjectile) {
    type.Base<LinearProjectile>();
    type.Field("leadingPrecision", &HomingLinearProjectile::leadingPrecision);
    type.Field("leadTarget", &HomingLinearProjectile::leadTarget);
}
HB_REGISTER(WobblingHomingProjectile) {
    type.Base<HomingLinearProjectile>();
    type.Field("wobbleTimeRange", &WobblingHomingProjectile::wobbleTimeRange);
    type.Field("wobbleDirectionChangeSpeed", &WobblingHomingProjectile::wobbleDirectionChangeSpeed);
    type.Field("wobbleMagnitude", &WobblingHomingProjectile::wobbleMagnitude);
    type.Field("turningTime", &WobblingHomingProjectile::turningTime);
}

namespace {
// The smallest positive float, so a magnitude below it can be nothing but zero: the comparisons
// here are exact zero tests, not tolerances.
constexpr float k_Epsilon = std::numeric_limits<float>::denorm_min();
}

// The speed that covers the travel limit in one fixed step. With a limit of 1 and a step of 0.02 s
// it would be 50; a longer step lowers it.
float MaxProjectileSpeed() { return k_MaxProjectileTravelPerStep / Time::FixedDeltaTime(); }

// Scales the whole vector, so the direction is kept: with a cap of 50, (60, 80, 0) has speed 100
// and becomes (30, 40, 0). A zero vector fails the comparison, so there is no division by zero.
Vector3 CapProjectileVelocity(Vector3 velocity) {
    const float cap = MaxProjectileSpeed();
    const float speed = math::Magnitude(velocity);
    return speed > cap ? velocity * (cap / speed) : velocity;
}

void LinearProjectile::OnCreate() {
    m_Rigidbody = GetComponent<PhysicsBody>();
    m_Ignored.Collect(Owner());
}

void LinearProjectile::FireAtPoint(Vector3 startPoint, Vector3 targetPoint) {
    // Placed before Fire, because Fire raises the event and handlers such as
    // ProjectileEffect::OnFired read the transform.
    GetTransform().SetPosition(startPoint);
    Fire(Ballistics::CalculateLinearFireVector(startPoint, targetPoint, startSpeed));
}

void LinearProjectile::FireInDirection(Vector3 startPoint, Vector3 fireVector) {
    GetTransform().SetPosition(startPoint);
    // A zero speed would lose the direction in the product below and leave FaceAlong nothing to
    // turn to. The tiny speed keeps the facing, from which acceleration can then build up. The
    // change stays in the field.
    if (std::fabs(startSpeed) < k_Epsilon) startSpeed = 0.001f;
    Fire(Ballistics::SafeNormalize(fireVector) * startSpeed);
}

void LinearProjectile::FireAtVelocity(Vector3 startPoint, Vector3 fireVelocity) {
    GetTransform().SetPosition(startPoint);
    // Keeps the uncapped speed of the request and replaces the configured one; the body itself
    // gets the capped velocity.
    startSpeed = math::Magnitude(fireVelocity);
    Fire(fireVelocity);
}

void LinearProjectile::Fire(Vector3 firingVector) {
    m_Fired = true;
    FaceAlong(firingVector);
    SetBodyVelocity(firingVector);
    // Raised last, so handlers find the projectile already flying, turned and moving.
    if (m_FiredEvent.HasSubscribers()) m_FiredEvent.Raise();
}

Quaternion LinearProjectile::FaceAlong(Vector3 direction) {
    Transform& t = GetTransform();
    // A zero vector gives no direction to look along, so the present rotation stays and is
    // returned.
    if (math::SqrMagnitude(direction) <= 0) return t.Rotation();
    const Quaternion facing = math::LookRotation(direction, math::kUp);
    t.SetRotation(facing);
    return facing;
}

Vector3 LinearProjectile::BodyVelocity() const {
    const PhysicsBody* body = m_Rigidbody.Get();
    return body ? body->Velocity() : Vector3{0};
}

void LinearProjectile::SetBodyVelocity(Vector3 velocity) {
    if (PhysicsBody* body = m_Rigidbody.Get()) body->SetVelocity(CapProjectileVelocity(velocity));
}

Vector3 LinearProjectile::Accelerated(Vector3 velocity, Vector3 forward) const {
    if (std::fabs(acceleration) < k_Epsilon) return velocity;
    // For example, a speed of 10 along forward with acceleration 5 and a frame of 0.02 s gives
    // 10.1. A negative acceleration slows instead.
    return CapProjectileVelocity(velocity + forward * acceleration * Time::DeltaTime());
}

void LinearProjectile::Accelerate() {
    if (std::fabs(acceleration) < k_Epsilon) return;
    // Pushes along the object's facing, not the velocity's direction. The base class sets that
    // facing at firing and does not turn it afterwards.
    if (PhysicsBody* body = m_Rigidbody.Get()) body->SetVelocity(Accelerated(body->Velocity(), GetTransform().Forward()));
}

void LinearProjectile::OnFrame() {
    if (m_Fired) Accelerate();
}

void LinearProjectile::OnPhysicsStep() {
    // Limits whatever velocity the body holds at the step, including a change that did not come
    // through SetBodyVelocity.
    if (PhysicsBody* body = m_Rigidbody.Get(); body && m_Fired) body->SetVelocity(CapProjectileVelocity(body->Velocity()));
}

void LinearProjectile::OnDisable() {
    m_Fired = false;
    m_Ignored.Restore();
}

void HomingLinearProjectile::SetHomingTarget(Targetable* target) {
    // Stores the target without subscribing; that waits until Fire. Null simply clears it.
    Unsubscribe();
    m_HomingTarget = target;
}

void HomingLinearProjectile::Unsubscribe() {
    // Works from the subscribed target rather than the homing target, so the handler leaves the
    // object it was really added to. If that object is gone, just the reference is cleared.
    if (Targetable* old = m_Subscribed.Get()) old->removed.Unsubscribe(this, &HomingLinearProjectile::OnTargetRemoved);
    m_Subscribed = nullptr;
}

void HomingLinearProjectile::OnTargetRemoved(DamageableBehaviour* /*target*/) {
    Unsubscribe();
    // The missile is not stopped: OnFrame then takes its branch without a target and it flies on.
    m_HomingTarget = nullptr;
}

void HomingLinearProjectile::Fire(Vector3 firingVector) {
    Targetable* target = m_HomingTarget.Get();
    // Nothing is marked as fired and no event is raised, though the calling method has already
    // moved the object to its start point.
    if (!target) {
        Log::Error("Homing target has not been specified. Aborting fire.");
        return;
    }
    // Firing again at the same target keeps the one subscription instead of adding a second.
    if (m_Subscribed.Get() != target) {
        Unsubscribe();
        target->removed.Subscribe(this, &HomingLinearProjectile::OnTargetRemoved);
        m_Subscribed = target;
    }
    LinearProjectile::Fire(firingVector);
}

void HomingLinearProjectile::OnPhysicsStep() {
    LinearProjectile::OnPhysicsStep();
    // Sampled at the physics step and used by GetHeading in the frames that follow.
    if (const Targetable* target = m_HomingTarget.Get()) m_TargetVelocity = target->velocity();
}

Vector3 HomingLinearProjectile::GetHeading(Vector3 here, float speed) const {
    const Targetable* target = m_HomingTarget.Get();
    if (!target) return Vector3{0};
    Vector3 aim = target->position();
    if (leadTarget)
        aim = Ballistics::CalculateLinearLeadingTargetPoint(here, aim, m_TargetVelocity, speed, acceleration, leadingPrecision);
    return Ballistics::SafeNormalize(aim - here);
}

// Turning onto the heading and the frame's acceleration along it, with one velocity write:
// the body's velocity is read once, and the new facing is taken as set rather than read back.
void HomingLinearProjectile::HomingStep() {
    PhysicsBody* body = m_Rigidbody.Get();
    const float speed = body ? math::Magnitude(body->Velocity()) : 0.0f;
    // Without a target the heading is zero and FaceAlong answers the current rotation, so the
    // missile keeps its course.
    const Quaternion facing = FaceAlong(GetHeading(GetTransform().Position(), speed));
    if (!body) return;
    const Vector3 forward = facing * math::kForward;
    // All the speed goes onto the new facing at once: 10 along x with the target along z becomes
    // 10 along z, plus acceleration. The inner cap matters because Accelerated returns its input
    // uncapped when acceleration is zero.
    body->SetVelocity(Accelerated(CapProjectileVelocity(forward * speed), forward));
}

void HomingLinearProjectile::OnFrame() {
    if (!m_Fired) return;
    if (!m_HomingTarget) {
        // With the target lost, the missile just faces the way it moves; no acceleration is added.
        FaceAlong(BodyVelocity());
        return;
    }
    HomingStep();
}

void HomingLinearProjectile::OnDisable() {
    LinearProjectile::OnDisable();
    // Drops the target and its subscription, so a reused missile needs a new target before it can
    // fire.
    SetHomingTarget(nullptr);
}

Vector3 WobblingHomingProjectile::RandomWobble() const {
    // Angles in degrees about x and y; z stays zero, so the wobble adds no roll.
    return Vector3{Random::Range(-wobbleMagnitude, wobbleMagnitude), Random::Range(-wobbleMagnitude, wobbleMagnitude), 0};
}

void WobblingHomingProjectile::Fire(Vector3 firingVector) {
    m_TargetWobbleVector = RandomWobble();
    m_WobbleDuration = Random::Range(wobbleTimeRange.x, wobbleTimeRange.y);
    HomingLinearProjectile::Fire(firingVector);
    m_State = State::Wobbling;
    m_CurrentWobbleTime = 0;
}

void WobblingHomingProjectile::OnFrame() {
    if (!m_Fired) return;
    if (!m_HomingTarget) {
        HomingLinearProjectile::OnFrame();
        return;
    }
    const float dt = Time::DeltaTime();
    switch (m_State) {
        case State::Wobbling: {
            m_CurrentWobbleTime += dt;
            // The frame that ends the wobble still weaves below; turning begins on the next one.
            if (m_CurrentWobbleTime >= m_WobbleDuration) {
                m_State = State::Turning;
                m_CurrentTurnTime = 0;
            }
            // A progress from 0 to 1 rather than seconds: at a change speed of 4, a new random
            // wobble is drawn about every 0.25 s.
            m_WobbleChangeTime += dt * wobbleDirectionChangeSpeed;
            if (m_WobbleChangeTime >= 1) {
                m_WobbleChangeTime = 0;
                m_TargetWobbleVector = RandomWobble();
                m_WobbleVector = Vector3{0};
            }
            // Starts from the last result, not from a fixed start, so it closes in ever faster:
            // towards 4, a progress of 0.25 gives 1 and then 0.5 gives 2.5.
            m_WobbleVector = math::Lerp(m_WobbleVector, m_TargetWobbleVector, m_WobbleChangeTime);
            // Rotates the velocity already bent by earlier frames, so the deflections add up to a
            // curve while the speed is kept.
            const Vector3 velocity = math::Euler(m_WobbleVector) * BodyVelocity();
            SetBodyVelocity(velocity);
            FaceAlong(velocity);
            break;
        }
        case State::Turning: {
            m_CurrentTurnTime += dt;
            const Vector3 heading = GetHeading(GetTransform().Position(), math::Magnitude(BodyVelocity()));
            if (math::SqrMagnitude(heading) > 0) {
                const Quaternion towards = math::LookRotation(heading, math::kUp);
                // The fraction applies to the angle still left: 0.1 s into a turn of 0.5 s covers
                // a fifth of it. At the full time it reaches 1, so the missile is on its heading
                // when Targeting starts.
                GetTransform().SetRotation(glm::slerp(GetTransform().Rotation(), towards,
                                                      std::clamp(m_CurrentTurnTime / turningTime, 0.0f, 1.0f)));
            }
            // Carries the speed over to the new facing. Acceleration is left out while wobbling
            // and turning, and resumes with HomingStep.
            SetBodyVelocity(GetTransform().Forward() * math::Magnitude(BodyVelocity()));
            if (m_CurrentTurnTime >= turningTime) m_State = State::Targeting;
            break;
        }
        case State::Targeting: HomingStep(); break;
    }
}

}  // namespace hb
