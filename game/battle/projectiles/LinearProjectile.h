#pragma once
// A projectile that flies straight on its body, speeding up (or slowing) along its
// heading. The homing kinds steer it onto a target every frame; the wobbling one first
// weaves for a moment, then turns onto its heading.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "game/battle/projectiles/IProjectile.h"
#include "game/battle/projectiles/IgnoredCollisions.h"

namespace hb {

class CollisionShape;
class DamageableBehaviour;
class PhysicsBody;
class Targetable;

class LinearProjectile : public Component, public IProjectile {
public:
    float acceleration = 0;  // along the flight direction
    float startSpeed = 10;

    [[nodiscard]] Event<>& fired() override { return m_FiredEvent; }
    void FireAtPoint(Vector3 startPoint, Vector3 targetPoint) override;
    void FireInDirection(Vector3 startPoint, Vector3 fireVector) override;
    void FireAtVelocity(Vector3 startPoint, Vector3 fireVelocity) override;
    [[nodiscard]] bool isFired() const noexcept { return m_Fired; }
    // Passes through `collidersToIgnore` (the tower that fires it) until it goes back to its pool.
    void IgnoreCollision(std::span<const Ref<CollisionShape>> collidersToIgnore) { m_Ignored.Add(collidersToIgnore); }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override;
    virtual void Fire(Vector3 firingVector);
    // The frame's acceleration along the current heading.
    void Accelerate();
    // Turns along `direction` (not at all for a zero one); answers the facing.
    Quaternion FaceAlong(Vector3 direction);
    // `velocity` with this frame's acceleration along `forward`, capped.
    [[nodiscard]] Vector3 Accelerated(Vector3 velocity, Vector3 forward) const;
    [[nodiscard]] Vector3 BodyVelocity() const;
    void SetBodyVelocity(Vector3 velocity);

    bool m_Fired = false;
    Ref<PhysicsBody> m_Rigidbody;
    Event<> m_FiredEvent;
    IgnoredCollisions m_Ignored;
};

class HomingLinearProjectile : public LinearProjectile {
public:
    int32_t leadingPrecision = 2;
    bool leadTarget = false;

    // Leaves the previous target's `removed` first.
    void SetHomingTarget(Targetable* target);
    [[nodiscard]] Targetable* homingTarget() const noexcept { return m_HomingTarget.Get(); }

protected:
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override;
    void Fire(Vector3 firingVector) override;
    // The steering of a missile that has a target: straight onto its heading.
    void HomingStep();
    // Towards the target (or where it will be, when leading it) from `here`, for a missile
    // flying at `speed`; zero without a target.
    [[nodiscard]] Vector3 GetHeading(Vector3 here, float speed) const;
    void OnTargetRemoved(DamageableBehaviour* target);
    void Unsubscribe();

    Ref<Targetable> m_HomingTarget;
    Ref<Targetable> m_Subscribed;
    Vector3 m_TargetVelocity{0};
};

class WobblingHomingProjectile : public HomingLinearProjectile {
public:
    enum class State : int32_t { Wobbling = 0, Turning = 1, Targeting = 2 };

    Vector2 wobbleTimeRange{1, 2};
    float wobbleDirectionChangeSpeed = 4;
    float wobbleMagnitude = 7;  // degrees
    float turningTime = 0.5f;

    [[nodiscard]] State state() const noexcept { return m_State; }

protected:
    void OnFrame() override;
    void Fire(Vector3 firingVector) override;

private:
    [[nodiscard]] Vector3 RandomWobble() const;

    State m_State = State::Wobbling;
    float m_CurrentWobbleTime = 0;
    float m_WobbleDuration = 0;
    float m_CurrentTurnTime = 0;
    float m_WobbleChangeTime = 0;
    Vector3 m_WobbleVector{0};
    Vector3 m_TargetWobbleVector{0};
};

}  // namespace hb
