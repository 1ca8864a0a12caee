#include "game/battle/AgentSlower.h"

#include <algorithm>

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/nav/PathAgent.h"
#include "engine/scene/Engine.h"
#include "game/core/Poolable.h"

namespace hb {

HB_REGISTER(AgentEffect) { type.Base<Component>(); }
HB_REGISTER(AgentSlower) { type.Base<AgentEffect>(); }

void AgentEffect::OnCreate() { m_Agent = GetComponent<Agent>(); }

void AgentSlower::Initialize(float slowFactor, SceneObject* slowFxTemplate, Vector3 position, float scale) {
    Agent* slowed = m_Agent.Get();
    if (!slowed || m_Reset) return;
    m_CurrentEffects.push_back(slowFactor);
    if (PathAgent* nav = slowed->navMeshNavMeshAgent())
        nav->speed = *std::min_element(m_CurrentEffects.begin(), m_CurrentEffects.end()) * slowed->originalMovementSpeed();
    if (!m_SlowFx && slowFxTemplate) {
        SceneObject& fx = Poolable::TryGetPoolable(*slowFxTemplate);
        fx.SetParent(&slowed->Owner(), false);
        fx.GetTransform().SetLocalPosition(position);
        fx.GetTransform().SetLocalScale(fx.GetTransform().LocalScale() * scale);
        m_SlowFx = &fx;
    }
    if (!m_Subscribed) {
        m_Subscribed = slowed;
        slowed->removed.Subscribe(this, &AgentSlower::OnRemoved);
    }
}

void AgentSlower::RemoveSlow(float slowFactor) {
    auto it = std::find(m_CurrentEffects.begin(), m_CurrentEffects.end(), slowFactor);
    if (it != m_CurrentEffects.end()) m_CurrentEffects.erase(it);
    if (m_CurrentEffects.empty()) ResetAgent();
}

void AgentSlower::OnRemoved(DamageableBehaviour* /*removed*/) { ResetAgent(); }

void AgentSlower::Unsubscribe() {
    if (Agent* subscribed = m_Subscribed.Get()) subscribed->removed.Unsubscribe(this, &AgentSlower::OnRemoved);
    m_Subscribed = nullptr;
}

void AgentSlower::ResetAgent() {
    if (m_Reset) return;
    m_Reset = true;
    Unsubscribe();
    m_CurrentEffects.clear();
    if (Agent* slowed = m_Agent.Get())
        if (PathAgent* nav = slowed->navMeshNavMeshAgent()) nav->speed = slowed->originalMovementSpeed();
    if (SceneObject* fx = m_SlowFx.Get()) {
        fx->GetTransform().SetLocalScale(Vector3{1});
        Poolable::TryPool(*fx);
    }
    m_SlowFx = nullptr;
    Engine::Current().Destroy(this);
}

void AgentSlower::OnDestroy() { Unsubscribe(); }

}  // namespace hb
