/*
 * Answers the death of one damageable with a pooled effect and a sound. It stays subscribed from
 * creation to destruction, whether enabled or not. It listens to the record's `died`, which comes
 * before the component's own `died` and Remove, so the effect is placed before the removal can
 * affect this object.
 */
#include "game/battle/health/DeathEffect.h"

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/health/Damager.h"

namespace hb {

HB_REGISTER(DeathEffect) {
    type.Base<Component>();
    type.Field("damageableBehaviour", &DeathEffect::damageableBehaviour);
    type.Field("deathParticleSystemTemplate", &DeathEffect::deathParticleSystemTemplate);
    type.Field("deathEffectOffset", &DeathEffect::deathEffectOffset);
    type.Field("deathSound", &DeathEffect::deathSound);
}

void DeathEffect::OnCreate() {
    if (!damageableBehaviour) damageableBehaviour = GetComponent<DamageableBehaviour>();
    // Remembered so that OnDestroy unsubscribes from the same damageable even if the public field
    // has changed.
    m_Subscribed = damageableBehaviour;
    if (DamageableBehaviour* d = m_Subscribed.Get()) d->configuration.died.Subscribe(this, &DeathEffect::OnDied);
}

void DeathEffect::OnDestroy() {
    if (DamageableBehaviour* d = m_Subscribed.Get()) d->configuration.died.Unsubscribe(this, &DeathEffect::OnDied);
}

void DeathEffect::OnDied(HealthChangeInfo /*info*/) {
    const ParticleSystem* effect = deathParticleSystemTemplate.Get();
    ParticleSystem* copy = effect ? PlayPooledParticles(*effect, GetTransform().Position() + deathEffectOffset) : nullptr;
    SimpleFXSynth* sound = deathSound.Get();
    // The sound needs the effect copy to play on: without a template or a pooled copy, the death
    // is silent.
    if (!copy || !sound) return;
    if (AudioSource* source = copy->GetComponent<AudioSource>()) source->PlayOneShot(&sound->RenderedClip());
}

}  // namespace hb
