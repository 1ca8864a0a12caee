/*
 * Turns an agent's arrival at the end of its path into a delayed hit. The destinationReached event
 * stores the node's health component and starts the timer, OnFrame ticks it, and AttackHomeBase
 * deals the damage and removes the agent. If the agent dies first, the charge is cancelled.
 */
#include "game/battle/agents/HomeBaseAttacker.h"

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"
#include "game/battle/agents/Agent.h"
#include "game/battle/health/Damager.h"
#include "game/battle/nodes/Node.h"

namespace hb {

HB_REGISTER(HomeBaseAttacker) {
    type.Base<Component>();
    type.Field("homeBaseAttackChargeTime", &HomeBaseAttacker::homeBaseAttackChargeTime);
}

void HomeBaseAttacker::OnCreate() {
    m_Agent = GetComponent<Agent>();
    if (Agent* a = m_Agent.Get()) {
        // Subscribed once per object rather than per life, and held until OnDestroy.
        a->destinationReached.Subscribe(this, &HomeBaseAttacker::OnDestinationReached);
        a->died.Subscribe(this, &HomeBaseAttacker::OnDied);
    }
}

void HomeBaseAttacker::OnDestroy() {
    if (Agent* a = m_Agent.Get()) {
        a->destinationReached.Unsubscribe(this, &HomeBaseAttacker::OnDestinationReached);
        a->died.Unsubscribe(this, &HomeBaseAttacker::OnDied);
    }
}

void HomeBaseAttacker::OnDestinationReached(Node* node) {
    m_FinalDestinationDamageableBehaviour = node ? node->GetComponent<DamageableBehaviour>() : nullptr;
    // The timer is built on the first arrival and reused later, so homeBaseAttackChargeTime is
    // read only that once.
    if (m_HomeBaseAttackTimer) m_HomeBaseAttackTimer->Reset();
    else m_HomeBaseAttackTimer = std::make_unique<Timer>(homeBaseAttackChargeTime, [this] { AttackHomeBase(); });
    m_IsChargingHomeBaseAttack = true;
}

void HomeBaseAttacker::OnFrame() {
    // The flag is raised only after the timer exists, so it also guards the pointer.
    if (m_IsChargingHomeBaseAttack) m_HomeBaseAttackTimer->Tick(Time::DeltaTime());
}

void HomeBaseAttacker::AttackHomeBase() {
    m_IsChargingHomeBaseAttack = false;
    Agent* a = m_Agent.Get();
    if (Damager* damager = GetComponent<Damager>()) {
        if (DamageableBehaviour* base = m_FinalDestinationDamageableBehaviour.Get())
            base->TakeDamage(damager->damage, GetTransform().Position(), a ? a->configuration.alignmentProvider() : nullptr);
        else
            Log::Warning("[AGENT] '{}' reached the end of its path, but no home base stands there", Owner().name);
    }
    m_FinalDestinationDamageableBehaviour = nullptr;
    // The agent leaves whether or not a base or a damager was found.
    if (a) a->Remove();
}

// Only the flag is cleared; the next arrival resets the timer.
void HomeBaseAttacker::OnDied(DamageableBehaviour* /*died*/) { m_IsChargingHomeBaseAttack = false; }

}  // namespace hb
