/*
 * Ties a health record to a scene component. Creation fills the record and names this component as
 * its owner; a killing blow then calls back into OnConfigurationDied, which raises the component's
 * own event and runs Remove, all before the original TakeDamage call returns.
 */
#include "game/battle/health/DamageableBehaviour.h"

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(DamageableBehaviour) {
    type.Base<Component>();
    type.Field("configuration", &DamageableBehaviour::configuration);
}

Vector3 DamageableBehaviour::position() const { return GetTransform().Position(); }

void DamageableBehaviour::OnCreate() {
    configuration.Init();
    configuration.m_Owner = this;
}

// A blow after this still empties the record but no longer reaches OnConfigurationDied.
void DamageableBehaviour::OnDestroy() { configuration.m_Owner = nullptr; }

void DamageableBehaviour::TakeDamage(float damageValue, Vector3 damagePoint, const IAlignmentProvider* alignment) {
    HealthChangeInfo info;
    configuration.TakeDamage(damageValue, alignment, info);
    // The info still describes the blow itself, even when Remove has already run inside the call
    // above.
    if (hit.HasSubscribers()) hit.Raise(HitInfo{info, damagePoint});
}

void DamageableBehaviour::Kill() {
    HealthChangeInfo info;
    // Goes straight to the record, so `hit` is not raised; on a dead record it is refused.
    configuration.TakeDamage(configuration.currentHealth(), nullptr, info);
}

void DamageableBehaviour::Remove() {
    configuration.SetHealth(0);
    if (removed.HasSubscribers()) removed.Raise(this);
}

void DamageableBehaviour::OnConfigurationDied(const HealthChangeInfo& /*info*/) {
    if (died.HasSubscribers()) died.Raise(this);
    Remove();
}

}  // namespace hb
