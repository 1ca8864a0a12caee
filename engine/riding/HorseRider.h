#pragma once
// The horse riding controller: a dynamic physics body on the horse's object, steered by
// the rider's controls (RiderInput). Pushing on speeds the horse up with some weight —
// walk, trot, then gallop — and letting go slows it down again; turning is quicker at a
// walk than at a gallop. "Jump" jumps while the hooves are on the ground.
//
// Stamina and health come from the horse's two shared variables (what the stable stores
// per horse): each is the horse's full amount. Galloping drains stamina and walking or
// standing brings it back; a horse with no stamina left is winded and only walks until it
// has recovered `windedRecovery` of its full amount. Knocks against hazards cost health;
// when it is gone the horse stops and `healthDepleted` is raised, once.
//
// Every physics step the controller sets the body's horizontal velocity from its own speed
// and heading, keeps the vertical velocity that gravity and the ground give it, and stands
// the body upright (a rider does not tip over on a bump).
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/content/Reflect.h"
#include "engine/content/WiredEvent.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/riding/FloatVariable.h"
#include "engine/riding/Gait.h"

namespace hb {

class PhysicsBody;

class HorseRider final : public Component {
    HB_REFLECT(HorseRider)

public:
    // Speeds in metres per second.
    float walkSpeed = 2.5f;
    float trotSpeed = 5.5f;
    float gallopSpeed = 11.0f;
    float backSpeed = 1.6f;
    float acceleration = 3.5f;  // metres per second squared while speeding up
    float braking = 6.0f;       // ... while slowing down
    float walkTurnRate = 130;   // degrees per second
    float gallopTurnRate = 75;
    float jumpSpeed = 5.2f;  // upward, metres per second
    float jumpStaminaCost = 6;
    // Stamina per second.
    float staminaDrain = 9;
    float staminaRecovery = 14;
    float windedRecovery = 0.35f;  // share of the full stamina a winded horse waits for
    float hurtCooldown = 0.8f;     // seconds after a knock in which no other knock counts
    // Runs on by itself at `autoRunSpeed` (the tunnel); the rider only steers and jumps.
    bool autoRun = false;
    float autoRunSpeed = 9;
    float autoRunSideSpeed = 6;  // sideways dodge speed of an auto run
    Ref<FloatVariable> staminaVariable;
    Ref<FloatVariable> healthVariable;
    WiredEvent hurt;  // every knock that costs health
    WiredEvent healthDepleted;

    // Raised after every change of health, with the health left.
    Event<float> healthChanged;
    // The hooves left the ground in a jump.
    Event<> jumped;
    // The hooves met the ground after at least `k_LandingAirTime` in the air, with the
    // speed of the fall (metres per second, downward positive).
    Event<float> landed;
    static constexpr float k_LandingAirTime = 0.2f;

    [[nodiscard]] Gait CurrentGait() const noexcept { return m_Gait; }
    // Forward speed along the heading (negative when backing).
    [[nodiscard]] float Speed() const noexcept { return m_Speed; }
    [[nodiscard]] float Heading() const noexcept { return m_Yaw; }
    [[nodiscard]] bool IsGrounded() const noexcept { return m_Grounded; }
    [[nodiscard]] bool IsWinded() const noexcept { return m_Winded; }
    [[nodiscard]] bool IsDown() const noexcept { return m_Down; }
    [[nodiscard]] float Stamina() const noexcept { return m_Stamina; }
    [[nodiscard]] float MaxStamina() const noexcept;
    [[nodiscard]] float Health() const noexcept { return m_Health; }
    [[nodiscard]] float MaxHealth() const noexcept;

    // A knock that costs `amount` health, unless one landed less than `hurtCooldown` ago.
    void TakeDamage(float amount);
    // Stops the horse where it stands (an end screen), without taking input away.
    void Halt();

    // The horse being ridden: the last one enabled that is still enabled.
    [[nodiscard]] static HorseRider* Current() noexcept;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override;
    void OnCollided(const Collision& collision) override;

private:
    [[nodiscard]] float TargetSpeed(float push) const;
    [[nodiscard]] Gait GaitForSpeed(float speed) const noexcept;
    void UpdateStamina(float dt);
    [[nodiscard]] bool ProbeGround() const;

    PhysicsBody* Body() const;

    float m_Speed = 0;
    float m_Side = 0;
    float m_Yaw = 0;
    Gait m_Gait = Gait::Stand;
    bool m_Grounded = false;
    bool m_JumpRequested = false;
    bool m_Winded = false;
    bool m_Down = false;
    bool m_Halted = false;
    Vector2 m_Move{0};
    float m_Stamina = 100;
    float m_Health = 100;
    double m_LastHurt = -1e9;
    float m_AirTime = 0;
    float m_FallSpeed = 0;
};

}  // namespace hb
