/*
 * Each handler drops its event's payload and invokes the wired event of the same name, so the
 * wired calls get no health values and no hit point.
 */
#pragma once
// Relays a damageable thing's events to designer-wired calls.
#include "engine/base/Ref.h"
#include "engine/content/WiredEvent.h"
#include "game/battle/health/DamageableBehaviour.h"

namespace hb {

class DamageableListener : public Component {

public:
    Ref<DamageableBehaviour> damageableBehaviour;  // this object's when unset
    WiredEvent damaged;
    WiredEvent healed;
    WiredEvent died;
    WiredEvent reachedMaxHealth;
    WiredEvent healthChanged;
    // Also invoked for hits that were refused, unlike `damaged`.
    WiredEvent hit;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDamaged(HealthChangeInfo) { damaged.Invoke(); }
    void OnHealed(HealthChangeInfo) { healed.Invoke(); }
    void OnDied(HealthChangeInfo) { died.Invoke(); }
    void OnReachedMaxHealth() { reachedMaxHealth.Invoke(); }
    void OnHealthChanged(HealthChangeInfo) { healthChanged.Invoke(); }
    void OnHit(HitInfo) { hit.Invoke(); }
    // A template because `link` must accept events with different payloads: none, HealthChangeInfo
    // and HitInfo.
    template <typename Link>
    void LinkAll(DamageableBehaviour& d, Link link);

    // The damageable actually linked at the last enable; empty while disabled.
    Ref<DamageableBehaviour> m_Subscribed;
};

}  // namespace hb
