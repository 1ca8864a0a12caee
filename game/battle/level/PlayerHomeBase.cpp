/*
 * Tracks which attacking agents stand in the trigger volume and plays effects for entries and for
 * damage. Entry lists an agent and subscribes to its `removed`; exit or removal both go through
 * Forget, which ends the subscription and hands over to RemoveTarget to drop the entry. The list
 * decides when the charge effect stops. Disabling the base empties it, while the subscription to
 * its own `damaged` lasts from OnStart to OnDestroy.
 */
#include "game/battle/level/PlayerHomeBase.h"

#include <algorithm>

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/PhysicsBody.h"
#include "game/battle/agents/Agent.h"
#include "game/battle/agents/HomeBaseAttacker.h"

namespace hb {

HB_REGISTER(PlayerHomeBase) {
    type.Base<DamageableBehaviour>();
    type.Field("chargePfx", &PlayerHomeBase::chargePfx);
    type.Field("chargeSound", &PlayerHomeBase::chargeSound);
    type.Field("attackPfx", &PlayerHomeBase::attackPfx);
    type.Field("attackSound", &PlayerHomeBase::attackSound);
}

namespace {
// Looks on the shape's own object first, then on the object of the body it is attached to, so a
// shape placed on a child of the attacker is recognised too.
HomeBaseAttacker* AttackerOf(CollisionShape& shape) {
    if (auto* attacker = shape.Owner().GetComponent<HomeBaseAttacker>()) return attacker;
    const PhysicsBody* body = shape.AttachedBody();
    return body ? body->Owner().GetComponent<HomeBaseAttacker>() : nullptr;
}
}  // namespace

void PlayerHomeBase::OnStart() {
    configuration.damaged.Subscribe(this, &PlayerHomeBase::OnDamaged);
    m_ListensToDamage = true;
}

void PlayerHomeBase::OnDestroy() {
    // The flag covers a base destroyed before OnStart ran, which has no subscription to end.
    if (m_ListensToDamage) configuration.damaged.Unsubscribe(this, &PlayerHomeBase::OnDamaged);
    DamageableBehaviour::OnDestroy();
}

void PlayerHomeBase::OnDisable() {
    // A base switched off (or being destroyed) hears no exits any more: it forgets the
    // agents inside, which outlive it in their pool, while it can still unsubscribe.
    for (const Ref<Agent>& ref : m_CurrentAgentsInside)
        if (Agent* agent = ref.Get()) agent->removed.Unsubscribe(this, &PlayerHomeBase::OnAgentRemoved);
    m_CurrentAgentsInside.clear();
    if (ParticleSystem* pfx = chargePfx.Get()) pfx->Stop();
}

void PlayerHomeBase::OnDamaged(HealthChangeInfo /*info*/) {
    if (ParticleSystem* pfx = attackPfx.Get()) pfx->Play();
    if (RandomAudioSource* sound = attackSound.Get()) sound->PlayRandomClip();
}

void PlayerHomeBase::OnTriggerEntered(CollisionShape& other) {
    HomeBaseAttacker* attacker = AttackerOf(other);
    Agent* agent = attacker ? attacker->agent() : nullptr;
    if (!agent) return;
    // An agent that enters again while listed gets no second entry or subscription, but the effect
    // and sound below still play.
    if (std::find(m_CurrentAgentsInside.begin(), m_CurrentAgentsInside.end(), agent) == m_CurrentAgentsInside.end()) {
        m_CurrentAgentsInside.emplace_back(agent);
        agent->removed.Subscribe(this, &PlayerHomeBase::OnAgentRemoved);
    }
    if (ParticleSystem* pfx = chargePfx.Get()) pfx->Play();
    if (RandomAudioSource* sound = chargeSound.Get()) sound->PlayRandomClip();
}

void PlayerHomeBase::OnTriggerExited(CollisionShape& other) {
    HomeBaseAttacker* attacker = AttackerOf(other);
    if (attacker) Forget(attacker->agent());
}

// The cast gives null for anything that is not an Agent, and Forget ignores null.
void PlayerHomeBase::OnAgentRemoved(DamageableBehaviour* targetable) { Forget(dynamic_cast<Agent*>(targetable)); }

void PlayerHomeBase::Forget(Agent* agent) {
    if (!agent) return;
    // Exit and removal can both arrive for one agent; whichever comes second finds no entry and
    // has nothing to unsubscribe.
    const bool listed =
        std::find(m_CurrentAgentsInside.begin(), m_CurrentAgentsInside.end(), agent) != m_CurrentAgentsInside.end();
    if (listed) agent->removed.Unsubscribe(this, &PlayerHomeBase::OnAgentRemoved);
    RemoveTarget(agent);
}

void PlayerHomeBase::RemoveTarget(Agent* agent) {
    if (!agent) return;
    auto it = std::find(m_CurrentAgentsInside.begin(), m_CurrentAgentsInside.end(), agent);
    if (it != m_CurrentAgentsInside.end()) m_CurrentAgentsInside.erase(it);
    // Empty references are swept out with the agent, otherwise one of them would keep the list
    // non-empty and the charge effect running.
    std::erase_if(m_CurrentAgentsInside, [](const Ref<Agent>& a) { return !a; });
    if (m_CurrentAgentsInside.empty())
        if (ParticleSystem* pfx = chargePfx.Get()) pfx->Stop();
}

}  // namespace hb
