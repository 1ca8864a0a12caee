#include "game/battle/health/DeathEffect.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/health/Damager.h"

namespace hb {

HB_REGISTER(DeathEffect) {
    type.Base<Component>();
    type.Field("damageableBehaviour", &DeathEffect::damageableBehaviour);
    type.Field("deathParticleSystemTemplate", &DeathEffect::deathParticleSystemTemplate);
    type.Field("deathEffectOffset", &DeathEffect::deathEffectOffset);
}

void DeathEffect::OnCreate() {
    if (!damageableBehaviour) damageableBehaviour = GetComponent<DamageableBehaviour>();
    m_Subscribed = damageableBehaviour;
    if (DamageableBehaviour* d = m_Subscribed.Get()) d->configuration.died.Subscribe(this, &DeathEffect::OnDied);
}

void DeathEffect::OnDestroy() {
    if (DamageableBehaviour* d = m_Subscribed.Get()) d->configuration.died.Unsubscribe(this, &DeathEffect::OnDied);
}

void DeathEffect::OnDied(HealthChangeInfo /*info*/) {
    if (const ParticleSystem* effect = deathParticleSystemTemplate.Get())
        PlayPooledParticles(*effect, GetTransform().Position() + deathEffectOffset);
}

}  // namespace hb
