/*
 * Drives a ridden horse by writing its physics body's velocity from the rider's input. OnFrame
 * stores the input and OnPhysicsStep uses it: ground probe, speed, heading, gait, stamina, jump
 * and last the velocity, each building on the step before. Collisions with hazards lead to
 * TakeDamage, and when health runs out m_Down holds the target speed at 0 and blocks turning and
 * jumping. Enabled riders share one list whose last entry is the current one.
 */
#include "engine/riding/HorseRider.h"

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/riding/RiderHazard.h"
#include "engine/riding/RiderInput.h"
#include "engine/scene/Time.h"

namespace hb {
namespace {

// Enabled riders in order of enabling; the last is the one being ridden.
std::vector<HorseRider*>& Riders() {
    static std::vector<HorseRider*> riders;
    return riders;
}

constexpr float k_GroundProbeStart = 0.4f;  // above the hooves, inside the body
constexpr float k_GroundProbeReach = 0.25f;  // below the hooves
constexpr float k_StandingSpeed = 0.15f;

}  // namespace

HB_REGISTER(HorseRider) {
    type.Base<Component>();
    type.Field("walkSpeed", &HorseRider::walkSpeed);
    type.Field("trotSpeed", &HorseRider::trotSpeed);
    type.Field("gallopSpeed", &HorseRider::gallopSpeed);
    type.Field("backSpeed", &HorseRider::backSpeed);
    type.Field("acceleration", &HorseRider::acceleration);
    type.Field("braking", &HorseRider::braking);
    type.Field("walkTurnRate", &HorseRider::walkTurnRate);
    type.Field("gallopTurnRate", &HorseRider::gallopTurnRate);
    type.Field("jumpSpeed", &HorseRider::jumpSpeed);
    type.Field("jumpStaminaCost", &HorseRider::jumpStaminaCost);
    type.Field("staminaDrain", &HorseRider::staminaDrain);
    type.Field("staminaRecovery", &HorseRider::staminaRecovery);
    type.Field("windedRecovery", &HorseRider::windedRecovery);
    type.Field("hurtCooldown", &HorseRider::hurtCooldown);
    type.Field("autoRun", &HorseRider::autoRun);
    type.Field("autoRunSpeed", &HorseRider::autoRunSpeed);
    type.Field("autoRunSideSpeed", &HorseRider::autoRunSideSpeed);
    type.Field("staminaVariable", &HorseRider::staminaVariable);
    type.Field("healthVariable", &HorseRider::healthVariable);
    type.Field("hurt", &HorseRider::hurt);
    type.Field("healthDepleted", &HorseRider::healthDepleted);
    type.Method("Halt", &HorseRider::Halt);
}

HorseRider* HorseRider::Current() noexcept { return Riders().empty() ? nullptr : Riders().back(); }

float HorseRider::MaxStamina() const noexcept {
    const FloatVariable* v = staminaVariable.Get();
    // Without a variable the maximum is 100. The floor of 1 keeps a zero or negative value from
    // starting the horse with nothing.
    return std::max(v ? v->value : 100.0f, 1.0f);
}

float HorseRider::MaxHealth() const noexcept {
    const FloatVariable* v = healthVariable.Get();
    return std::max(v ? v->value : 100.0f, 1.0f);
}

void HorseRider::OnEnable() {
    // Removing first keeps a rider in the list once and moves it to the end; disabling it hands
    // control back to the one enabled before.
    std::erase(Riders(), this);
    Riders().push_back(this);
}

void HorseRider::OnDisable() { std::erase(Riders(), this); }

void HorseRider::OnStart() {
    // The stable's values are in place by now: they are written when the scene starts.
    m_Stamina = MaxStamina();
    m_Health = MaxHealth();
    // From here on m_Yaw is the heading, and the transform is written from it, not read.
    m_Yaw = GetTransform().EulerAngles().y;
    // Contacts must not spin the body, since the physics step sets its rotation itself.
    if (PhysicsBody* body = Body()) body->SetMaxAngularVelocity(0);
}

PhysicsBody* HorseRider::Body() const { return GetComponent<PhysicsBody>(); }

void HorseRider::OnFrame() {
    // Button edges belong to the frame; the physics steps that follow use them.
    m_Move = RiderInput::Move();
    // Only ever set here, so a press in a frame without a physics step waits for the next one.
    if (RiderInput::JumpPressed()) m_JumpRequested = true;
}

// Push is the forward axis, with a dead zone of 0.05 either way. A push of 0.3 asks for a walk,
// 0.5 for a trot and 0.9 for a gallop if stamina is left. Being down or halted comes before
// auto-run, which ignores the push.
float HorseRider::TargetSpeed(float push) const {
    if (m_Down || m_Halted) return 0;
    if (autoRun) return autoRunSpeed;
    if (push < -0.05f) return -backSpeed;
    if (push <= 0.05f) return 0;
    if (m_Winded) return walkSpeed;
    if (push <= 0.35f) return walkSpeed;
    if (push <= 0.75f) return trotSpeed;
    return m_Stamina > 0 ? gallopSpeed : trotSpeed;
}

// The bounds lie midway between the paces: with a trot of 5.5 and a gallop of 11, Gallop begins at
// 8.25. Backing counts by its size, so it has a gait too.
Gait HorseRider::GaitForSpeed(float speed) const noexcept {
    const float s = std::fabs(speed);
    if (s < k_StandingSpeed) return Gait::Stand;
    if (s < (walkSpeed + trotSpeed) * 0.5f) return Gait::Walk;
    if (s < (trotSpeed + gallopSpeed) * 0.5f) return Gait::Trot;
    return Gait::Gallop;
}

// A trot neither drains nor restores stamina, and auto-run gallops for free.
void HorseRider::UpdateStamina(float dt) {
    const float full = MaxStamina();
    if (m_Gait == Gait::Gallop && !autoRun) m_Stamina = std::max(0.0f, m_Stamina - staminaDrain * dt);
    else if (m_Gait == Gait::Walk || m_Gait == Gait::Stand) m_Stamina = std::min(full, m_Stamina + staminaRecovery * dt);
    // Two thresholds keep the horse from flickering between gallop and walk: with a maximum of 100
    // and windedRecovery 0.3, it is winded at 0 and stays so until 30.
    if (m_Stamina <= 0) m_Winded = true;
    else if (m_Winded && m_Stamina >= full * windedRecovery) m_Winded = false;
}

bool HorseRider::ProbeGround() const {
    const Vector3 origin = GetTransform().Position() + Vector3{0, k_GroundProbeStart, 0};
    // The horse's own shapes sit on its layer; the probe looks past them.
    const LayerMask mask = k_DefaultQueryLayers & ~LayerBit(Owner().layer);
    RayHit hit;
    // The ray is 0.65 long and starts 0.4 up, so ground slightly above the origin or up to 0.25
    // below it counts.
    return Physics::RayCast(origin, -math::kUp, hit, k_GroundProbeStart + k_GroundProbeReach, mask,
                            TriggerHits::Ignore);
}

void HorseRider::OnPhysicsStep() {
    PhysicsBody* body = Body();
    if (!body) return;
    const float dt = Time::DeltaTime();
    const Vector3 velocity = body->Velocity();
    m_Grounded = ProbeGround();
    if (m_Grounded) {
        // Raised before the resets because it reports the fall just ended; shorter hops over bumps
        // stay silent.
        if (m_AirTime >= k_LandingAirTime) landed.Raise(m_FallSpeed);
        m_AirTime = 0;
        m_FallSpeed = 0;
    } else {
        m_AirTime += dt;
        // Keeps the fastest descent, since contact may already have stopped the fall by the step
        // that finds the ground.
        m_FallSpeed = std::max(m_FallSpeed, -velocity.y);
    }
    const Vector3 forward = math::Euler(0, m_Yaw, 0) * math::kForward;
    // A wall or a fence takes the speed away: the horse does not keep pressing at full
    // gallop against something that stopped it.
    const float actual = glm::dot(Vector3{velocity.x, 0, velocity.z}, forward);
    // A horse at 11 stopped dead by a wall drops to 1.5. That margin also lets it set off from
    // rest, where the actual speed is 0.
    if (m_Speed > 0) m_Speed = std::min(m_Speed, std::max(actual, 0.0f) + 1.5f);

    const float target = TargetSpeed(m_Move.y);
    // Speed changes only with the hooves on the ground; in the air the horse keeps going.
    if (m_Grounded) {
        // Braking applies when the target is no larger in size than the present speed, as in going
        // from a gallop to a trot.
        const float rate = std::fabs(target) > std::fabs(m_Speed) ? acceleration : braking;
        m_Speed = math::MoveTowards(m_Speed, target, rate * dt);
    }

    if (!m_Down && !m_Halted) {
        if (autoRun) {
            // The factor 4 reaches full side speed from the middle in a quarter of a second.
            m_Side = math::MoveTowards(m_Side, m_Move.x * autoRunSideSpeed, autoRunSideSpeed * 4 * dt);
        } else {
            const float t = math::InverseLerp(walkSpeed, gallopSpeed, std::fabs(m_Speed));
            const float turnRate = math::LerpUnclamped(walkTurnRate, gallopTurnRate, math::Clamp01(t));
            // Steering is mirrored while the horse backs.
            const float direction = m_Speed < -0.05f ? -1.0f : 1.0f;
            m_Yaw = math::Repeat(m_Yaw + m_Move.x * turnRate * direction * dt, 360.0f);
        }
    } else {
        m_Side = 0;
    }

    m_Gait = GaitForSpeed(m_Speed);
    // Needs the gait just chosen, and runs before the jump takes its own cost.
    UpdateStamina(dt);

    Vector3 move = math::Euler(0, m_Yaw, 0) * math::kForward * m_Speed;
    if (autoRun) move += math::Euler(0, m_Yaw, 0) * math::kRight * m_Side;
    // Keeping the vertical speed lets gravity go on working, as only the horizontal part is
    // replaced.
    float up = velocity.y;
    if (m_JumpRequested) {
        // Half the cost is enough to jump: at a cost of 20, a horse with 12 may jump and is left
        // with 0.
        if (m_Grounded && !m_Down && !m_Halted && m_Stamina >= jumpStaminaCost * 0.5f) {
            up = jumpSpeed;
            m_Stamina = std::max(0.0f, m_Stamina - jumpStaminaCost);
            m_Grounded = false;
            jumped.Raise();
        }
        // Cleared even when the jump is refused, so a press in the air does not fire on landing.
        m_JumpRequested = false;
    }
    body->SetVelocity({move.x, up, move.z});
    body->SetAngularVelocity(Vector3{0});
    GetTransform().SetRotation(math::Euler(0, m_Yaw, 0));
}

void HorseRider::TakeDamage(float amount) {
    if (m_Down || amount <= 0) return;
    const double now = Time::GameTime();
    // Hits within the cooldown are dropped whole and do not extend it.
    if (now - m_LastHurt < hurtCooldown) return;
    m_LastHurt = now;
    m_Health = std::max(0.0f, m_Health - amount);
    if (healthChanged.HasSubscribers()) healthChanged.Raise(m_Health);
    hurt.Invoke();
    if (m_Health > 0) return;
    // Set before the event, so listeners already see the horse down and later damage is ignored.
    m_Down = true;
    m_Speed = 0;
    healthDepleted.Invoke();
}

// The target speed is 0 from now on, even in auto-run, but falling continues.
void HorseRider::Halt() {
    m_Halted = true;
    m_Speed = 0;
}

void HorseRider::OnCollided(const Collision& collision) {
    SceneObject* other = collision.Object();
    if (!other) return;
    // The search goes up through the parents, so a hazard may sit above the object that was
    // struck.
    RiderHazard* hazard = other->GetComponentInParent<RiderHazard>();
    if (!hazard || !hazard->IsActiveAndEnabled()) return;
    TakeDamage(hazard->damage);
    // The hazard is told of the contact even when the cooldown swallowed the damage.
    hazard->Hit();
}

}  // namespace hb
