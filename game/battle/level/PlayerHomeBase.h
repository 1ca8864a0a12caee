#pragma once
// A base the enemies walk to. Attackers inside its trigger volume charge it (with a
// particle effect and a sound while any is inside) and then damage it once each; its
// death reaches the level manager through `died`.
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/base/Ref.h"
#include "game/battle/health/DamageableBehaviour.h"
#include "game/battle/level/RandomAudioSource.h"

namespace hb {

class Agent;

class PlayerHomeBase : public DamageableBehaviour {

public:
    Ref<ParticleSystem> chargePfx;  // shown while enemies are inside
    Ref<RandomAudioSource> chargeSound;
    Ref<ParticleSystem> attackPfx;  // played when the base is damaged
    Ref<RandomAudioSource> attackSound;

    // Forgets one listing of `agent`; the charge effect stops when none is left.
    void RemoveTarget(Agent* agent);
    [[nodiscard]] const std::vector<Ref<Agent>>& agentsInside() const noexcept { return m_CurrentAgentsInside; }

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnDamaged(HealthChangeInfo info);
    void OnTriggerEntered(CollisionShape& other) override;
    void OnTriggerExited(CollisionShape& other) override;

private:
    void OnAgentRemoved(DamageableBehaviour* targetable);
    // Each agent is listed once, with one subscription to its `removed`; leaving the
    // volume ends both, so a pooled agent keeps nothing of this base.
    void Forget(Agent* agent);

    std::vector<Ref<Agent>> m_CurrentAgentsInside;
    bool m_ListensToDamage = false;
};

}  // namespace hb
