#pragma once
// Something a launcher fires: put at a start point and sent at a point, along a
// direction or with a velocity. `fired` follows every actual firing.
#include "engine/base/Event.h"
#include "engine/base/Math.h"

namespace hb {

class IProjectile {
public:
    virtual ~IProjectile() = default;
    [[nodiscard]] virtual Event<>& fired() = 0;
    virtual void FireAtPoint(Vector3 startPoint, Vector3 targetPoint) = 0;
    virtual void FireInDirection(Vector3 startPoint, Vector3 fireVector) = 0;
    virtual void FireAtVelocity(Vector3 startPoint, Vector3 fireVelocity) = 0;
};

// Projectiles never travel further than this in one physics step, so none passes
// through a target between two steps: the smallest enemy shape is wider than it plus
// the largest projectile. Faster flights are capped at the speed this allows.
inline constexpr float k_MaxProjectileTravelPerStep = 0.5f;
// The speed cap for the current physics step length.
[[nodiscard]] float MaxProjectileSpeed();
// Caps `velocity` at MaxProjectileSpeed.
[[nodiscard]] Vector3 CapProjectileVelocity(Vector3 velocity);

}  // namespace hb
