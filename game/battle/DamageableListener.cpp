/*
 * Connects this component's handlers to the health events of one DamageableBehaviour for as long
 * as the component is enabled. OnEnable subscribes to five events of the behaviour's configuration
 * and to `hit` on the behaviour itself, and OnDisable undoes the same six, so the two lists must
 * stay in step.
 */
#include "game/battle/DamageableListener.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(DamageableListener) {
    type.Base<Component>();
    type.Field("damageableBehaviour", &DamageableListener::damageableBehaviour);
    type.Field("damaged", &DamageableListener::damaged);
    type.Field("healed", &DamageableListener::healed);
    type.Field("died", &DamageableListener::died);
    type.Field("reachedMaxHealth", &DamageableListener::reachedMaxHealth);
    type.Field("healthChanged", &DamageableListener::healthChanged);
    type.Field("hit", &DamageableListener::hit);
}

void DamageableListener::OnEnable() {
    if (!damageableBehaviour) damageableBehaviour = GetComponent<DamageableBehaviour>();
    // Remembers which object was really subscribed to. If damageableBehaviour is reassigned while
    // enabled, OnDisable still detaches from the old one.
    m_Subscribed = damageableBehaviour;
    DamageableBehaviour* d = m_Subscribed.Get();
    if (!d) return;
    Damageable& c = d->configuration;
    c.damaged.Subscribe(this, &DamageableListener::OnDamaged);
    c.healed.Subscribe(this, &DamageableListener::OnHealed);
    c.died.Subscribe(this, &DamageableListener::OnDied);
    c.reachedMaxHealth.Subscribe(this, &DamageableListener::OnReachedMaxHealth);
    c.healthChanged.Subscribe(this, &DamageableListener::OnHealthChanged);
    d->hit.Subscribe(this, &DamageableListener::OnHit);
}

void DamageableListener::OnDisable() {
    DamageableBehaviour* d = m_Subscribed.Get();
    // Cleared before the early return, so a second OnDisable finds nothing to undo.
    m_Subscribed = nullptr;
    if (!d) return;
    Damageable& c = d->configuration;
    c.damaged.Unsubscribe(this, &DamageableListener::OnDamaged);
    c.healed.Unsubscribe(this, &DamageableListener::OnHealed);
    c.died.Unsubscribe(this, &DamageableListener::OnDied);
    c.reachedMaxHealth.Unsubscribe(this, &DamageableListener::OnReachedMaxHealth);
    c.healthChanged.Unsubscribe(this, &DamageableListener::OnHealthChanged);
    d->hit.Unsubscribe(this, &DamageableListener::OnHit);
}

}  // namespace hb
