/*
 * Subscribes to one damageable while enabled and passes its events on to the wired calls. Enabling
 * settles which damageable that is and remembers it; disabling unlinks from that same one. Both
 * directions run through the single list in LinkAll, so an event added there is subscribed and
 * unsubscribed alike.
 */
#include "game/battle/health/DamageableListener.h"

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

// Applies `link` (subscribe or unsubscribe) to every relayed event with its handler.
template <typename Link>
void DamageableListener::LinkAll(DamageableBehaviour& d, Link link) {
    // Five of the events belong to the health record; only `hit` belongs to the component.
    Damageable& c = d.configuration;
    link(c.damaged, &DamageableListener::OnDamaged);
    link(c.healed, &DamageableListener::OnHealed);
    link(c.died, &DamageableListener::OnDied);
    link(c.reachedMaxHealth, &DamageableListener::OnReachedMaxHealth);
    link(c.healthChanged, &DamageableListener::OnHealthChanged);
    link(d.hit, &DamageableListener::OnHit);
}

void DamageableListener::OnEnable() {
    if (!damageableBehaviour) damageableBehaviour = GetComponent<DamageableBehaviour>();
    // Kept apart from the public field, so that changing the field while enabled can't make
    // OnDisable unsubscribe from the wrong damageable.
    m_Subscribed = damageableBehaviour;
    if (DamageableBehaviour* d = m_Subscribed.Get())
        LinkAll(*d, [this](auto& event, auto handler) { event.Subscribe(this, handler); });
}

void DamageableListener::OnDisable() {
    DamageableBehaviour* d = m_Subscribed.Get();
    // The local pointer carries the target through the unlinking; with the member cleared, a
    // second OnDisable finds nothing to undo.
    m_Subscribed = nullptr;
    if (d) LinkAll(*d, [this](auto& event, auto handler) { event.Unsubscribe(this, handler); });
}

}  // namespace hb
