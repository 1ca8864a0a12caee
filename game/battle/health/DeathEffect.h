#pragma once
// Plays a pooled particle effect where a damageable thing dies.
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Ref.h"
#include "game/battle/health/DamageableBehaviour.h"

namespace hb {

class DeathEffect : public Component {

public:
    Ref<DamageableBehaviour> damageableBehaviour;  // this object's when unset
    Ref<ParticleSystem> deathParticleSystemTemplate;
    Vector3 deathEffectOffset{0};

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnDied(HealthChangeInfo info);

    Ref<DamageableBehaviour> m_Subscribed;
};

}  // namespace hb
