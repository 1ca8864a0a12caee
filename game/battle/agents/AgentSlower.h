#pragma once
// Slows an agent while slow sources hold it: the strongest (smallest) factor applies,
// kept until the last source lets go; then the agent's speed comes back, the visual
// returns to its pool and this component goes (a later slow adds a new one).
#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/SceneObject.h"
#include "game/battle/agents/Agent.h"

namespace hb {

class AgentEffect : public Component {
public:
    [[nodiscard]] Agent* agent() const noexcept { return m_Agent.Get(); }

protected:
    void OnCreate() override;

    Ref<Agent> m_Agent;
};

class AgentSlower : public AgentEffect {
public:
    // Enemies walk in and out of slow fields all battle long, and each time the last field
    // lets go this component goes: its memory (SpareBlocks) and its list of effects are
    // kept for the next slow rather than handed back to the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
    AgentSlower();
    ~AgentSlower() override;

    // Adds one slow source; the first one attaches `slowFxTemplate` (may be empty) at
    // local `position`, its scale multiplied by `scale`.
    void Initialize(float slowFactor, SceneObject* slowFxTemplate, Vector3 position, float scale);
    // Removes one source with that factor.
    void RemoveSlow(float slowFactor);
    [[nodiscard]] const std::vector<float>& currentEffects() const noexcept { return m_CurrentEffects; }

protected:
    void OnDestroy() override;
    // Speed back, visual back to its pool, this component destroyed. Once only.
    void ResetAgent();

private:
    void OnRemoved(DamageableBehaviour* removed);
    void Unsubscribe();

    Ref<SceneObject> m_SlowFx;
    std::vector<float> m_CurrentEffects;
    // One subscription to the agent's `removed` however many sources hold it, so a
    // pooled agent keeps nothing of this component.
    Ref<Agent> m_Subscribed;
    bool m_Reset = false;
};

}  // namespace hb
