/*
 * Carries the amount and side of a hit, and reports or decorates it. The receiving zone applies
 * the damage and then calls HasDamaged, while the particles come from this body's own collision,
 * so they can appear even when the thing struck takes no damage.
 */
#include "game/battle/health/Damager.h"

#include "engine/base/Random.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "game/core/Poolable.h"

namespace hb {

HB_REGISTER(Damager) {
    type.Base<Component>();
    type.Field("damage", &Damager::damage);
    type.Field("alignment", &Damager::alignment);
    type.Field("chanceToSpawnCollisionEffect", &Damager::chanceToSpawnCollisionEffect);
    type.Field("collisionParticles", &Damager::collisionParticles);
}

void Damager::SetDamage(float amount) {
    // Zero is accepted; a NaN fails the comparison and is ignored like a negative amount.
    if (amount >= 0) damage = amount;
}

void Damager::HasDamaged(Vector3 point, const IAlignmentProvider* /*otherAlignment*/) {
    if (hasDamaged.HasSubscribers()) hasDamaged.Raise(point);
}

void Damager::OnCollided(const Collision& /*collision*/) {
    const ParticleSystem* particles = collisionParticles.Get();
    // With a chance of 0.25, a roll of 0.6 plays nothing and a roll of 0.1 plays the effect.
    if (!particles || Random::Value() > chanceToSpawnCollisionEffect) return;
    PlayPooledParticles(*particles, GetTransform().Position());
}

ParticleSystem* PlayPooledParticles(const ParticleSystem& particleTemplate, Vector3 position) {
    ParticleSystem* copy = Poolable::TryGetPoolable<ParticleSystem>(particleTemplate);
    if (!copy) return nullptr;
    // Moved before playing, so the effect doesn't start where the pooled copy was last used.
    copy->GetTransform().SetPosition(position);
    copy->Play();
    return copy;
}

}  // namespace hb
