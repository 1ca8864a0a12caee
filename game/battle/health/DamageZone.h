#pragma once
// Receives damage on behalf of a damageable component (found on the same object when
// unset): a collider that is hit, or a trigger volume that is entered, by a Damager.
#include "engine/base/Ref.h"
#include "game/battle/health/DamageableBehaviour.h"

namespace hb {

class Damager;

class DamageZone : public Component {
public:
    Ref<DamageableBehaviour> damageableBehaviour;
    float damageScale = 1;

protected:
    DamageableBehaviour* LazyDamageable();
    // Deals the damager's damage here at `point`, then tells the damager.
    void Receive(Damager& damager, Vector3 point);
};

class DamageCollider : public DamageZone {
protected:
    void OnCollided(const Collision& collision) override;
};

class DamageTrigger : public DamageZone {
protected:
    void OnTriggerEntered(CollisionShape& other) override;
};

}  // namespace hb
