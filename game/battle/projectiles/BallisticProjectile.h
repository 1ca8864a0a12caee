#pragma once
// A lobbed shell: aimed by solving the arc (fixed speed or fixed angle), then left to
// gravity. Right after launch it can pass through given scenery shapes for a moment, so
// a shell fired from inside a tower's walls gets out.
#include <span>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "game/battle/projectiles/Ballistics.h"
#include "game/battle/projectiles/IProjectile.h"
#include "game/battle/projectiles/IgnoredCollisions.h"

namespace hb {

class CollisionShape;
class PhysicsBody;

class BallisticProjectile : public Component, public IProjectile {
public:
    BallisticArcHeight arcPreference = BallisticArcHeight::PreferLow;
    BallisticFireMode fireMode = BallisticFireMode::UseLaunchSpeed;
    float firingAngle = 45;  // degrees
    float startSpeed = 12;
    float collisionIgnoreTime = 0.35f;

    [[nodiscard]] Event<>& fired() override { return m_FiredEvent; }
    void FireAtPoint(Vector3 startPoint, Vector3 targetPoint) override;
    void FireInDirection(Vector3 startPoint, Vector3 fireVector) override;
    void FireAtVelocity(Vector3 startPoint, Vector3 fireVelocity) override;
    // Passes through `collidersToIgnore` for collisionIgnoreTime seconds.
    void IgnoreCollision(std::span<const Ref<CollisionShape>> collidersToIgnore);
    [[nodiscard]] bool isIgnoringCollisions() const noexcept { return m_IgnoringCollsions; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override;
    virtual void Fire(Vector3 firingVector);

private:
    void RestoreCollisions();

    bool m_Fired = false;
    bool m_IgnoringCollsions = false;
    float m_CollisionIgnoreCount = 0;
    Ref<PhysicsBody> m_Rigidbody;
    IgnoredCollisions m_Ignored;
    Event<> m_FiredEvent;
};

}  // namespace hb
