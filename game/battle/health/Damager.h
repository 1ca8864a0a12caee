#pragma once
// Anything that deals damage (projectiles, attacks): an amount, a side, and a puff of
// particles when its body hits something.
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "game/battle/health/IAlignmentProvider.h"

namespace hb {

class Damager : public Component {
public:
    float damage = 1;
    SerializableIAlignmentProvider alignment;
    float chanceToSpawnCollisionEffect = 1;  // 0..1
    Ref<ParticleSystem> collisionParticles;  // a template; may be empty

    Event<Vector3> hasDamaged;

    [[nodiscard]] IAlignmentProvider* alignmentProvider() { return alignment.GetInterface(); }
    // A negative amount is ignored.
    void SetDamage(float amount);
    void HasDamaged(Vector3 point, const IAlignmentProvider* otherAlignment);

protected:
    void OnCollided(const Collision& collision) override;
};

// Takes a pooled copy of a particle template, puts it at `position` and plays it.
// Plays a pooled copy of the effect at `position` and answers it (null when the pool has none).
ParticleSystem* PlayPooledParticles(const ParticleSystem& particleTemplate, Vector3 position);

}  // namespace hb
