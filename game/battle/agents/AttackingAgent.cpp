/*
 * Adds tower fighting to the walk. While the path is blocked, OnPartialPathUpdate holds the
 * targetter at the path's end, takes its target as the tower and switches to Attacking once that
 * tower is within the effect radius. AttackingUpdate then waits until m_TargetTower is empty,
 * which the tower's removed event brings about, and sends the agent on.
 */
#include "game/battle/agents/AttackingAgent.h"

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/nav/PathAgent.h"
#include "game/battle/affectors/AttackAffector.h"
#include "game/battle/affectors/Targetter.h"
#include "game/battle/towers/Tower.h"

namespace hb {

HB_REGISTER(AttackingAgent) { type.Base<Agent>(); }

void AttackingAgent::LazyLoad() {
    Agent::LazyLoad();
    if (!m_AttackAffector) m_AttackAffector = GetComponent<AttackAffector>();
}

void AttackingAgent::Initialize() {
    Agent::Initialize();
    if (AttackAffector* affector = m_AttackAffector.Get()) {
        affector->Initialize(configuration.alignmentProvider());
        // Kept off while walking; OnPartialPathUpdate turns it on when a fight starts.
        affector->SetEnabled(false);
    }
}

void AttackingAgent::Remove() {
    // Tested here as well because Agent::Remove sets the flag, and the cleanup below should run
    // once per life.
    if (m_Removed) return;
    Agent::Remove();
    // Drops the subscription, so a pooled agent no longer listens to a tower.
    SetTargetTower(nullptr);
    if (AttackAffector* affector = m_AttackAffector.Get()) affector->SetEnabled(false);
}

void AttackingAgent::PathUpdate() {
    switch (m_State) {
        case State::OnCompletePath: OnCompletePathUpdate(); break;
        case State::OnPartialPath: OnPartialPathUpdate(); break;
        case State::Attacking: AttackingUpdate(); break;
        default: break;
    }
}

void AttackingAgent::MoveTargetterTo(Vector3 point) {
    if (AttackAffector* affector = m_AttackAffector.Get())
        if (Targetter* targetter = affector->towerTargetter.Get()) targetter->GetTransform().SetPosition(point);
}

void AttackingAgent::SetTargetTower(Tower* tower) {
    // Called each frame while blocked, so the same tower must return early or the subscriptions
    // would pile up.
    if (m_TargetTower.Get() == tower) return;
    if (Tower* old = m_TargetTower.Get()) old->removed.Unsubscribe(this, &AttackingAgent::OnTargetTowerDestroyed);
    m_TargetTower = tower;
    if (tower) tower->removed.Subscribe(this, &AttackingAgent::OnTargetTowerDestroyed);
}

void AttackingAgent::OnPartialPathUpdate() {
    if (!isPathBlocked()) {
        m_State = State::OnCompletePath;
        return;
    }
    AttackAffector* affector = m_AttackAffector.Get();
    Targetter* targetter = affector ? affector->towerTargetter.Get() : nullptr;
    if (!targetter) return;
    if (const PathAgent* nav = m_NavMeshAgent.Get()) MoveTargetterTo(nav->PathEndPosition());
    // The cast gives null for no target or one that is not a tower, and that clears the previous
    // choice.
    SetTargetTower(dynamic_cast<Tower*>(targetter->GetTarget()));
    Tower* tower = m_TargetTower.Get();
    if (!tower) return;
    // Strictly less: with a radius of 5, a tower 4.9 away is attacked and one at exactly 5 is not.
    if (math::Distance(GetTransform().Position(), tower->position()) < targetter->effectRadius()) {
        if (!affector->IsEnabled()) {
            // Brings the targetter back from the path's end before the affector starts, so the
            // attack is centred on the agent.
            MoveTargetterTo(GetTransform().Position());
            affector->SetEnabled(true);
        }
        m_State = State::Attacking;
        if (PathAgent* nav = m_NavMeshAgent.Get()) nav->SetStopped(true);
    }
}

void AttackingAgent::AttackingUpdate() {
    if (m_TargetTower) return;
    MoveToNode();
    m_IsAttacking = false;
    if (PathAgent* nav = m_NavMeshAgent.Get()) nav->SetStopped(false);
    if (AttackAffector* affector = m_AttackAffector.Get()) affector->SetEnabled(false);
    // The way may still be blocked after the tower falls; the agent then goes back to searching.
    m_State = isPathBlocked() ? State::OnPartialPath : State::OnCompletePath;
    MoveTargetterTo(GetTransform().Position());
}

void AttackingAgent::OnTargetTowerDestroyed(DamageableBehaviour* tower) {
    if (tower != m_TargetTower.Get()) return;
    SetTargetTower(nullptr);
}

}  // namespace hb
