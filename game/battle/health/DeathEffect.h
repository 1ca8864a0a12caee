#pragma once
// Plays a pooled particle effect where a damageable thing dies, and its death sound on the
// effect's own audio source (a world source, so the sound stays where the death was and
// lasts after the dead thing has gone back to its pool).
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Ref.h"
#include "game/audio/SimpleFXSynth.h"
#include "game/battle/health/DamageableBehaviour.h"

namespace hb {

class DeathEffect : public Component {

public:
    Ref<DamageableBehaviour> damageableBehaviour;  // this object's when unset
    Ref<ParticleSystem> deathParticleSystemTemplate;
    Vector3 deathEffectOffset{0};
    Ref<SimpleFXSynth> deathSound;  // a sound template; may be unset

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnDied(HealthChangeInfo info);

    Ref<DamageableBehaviour> m_Subscribed;
};

}  // namespace hb
