/*
 * Runs a quest character as a loop of deciding, walking and using. OnCreate caches the agent and
 * journal, OnStart makes the first decision, and from then on each action trigger met stops the
 * walk and starts a routine that ends in the next decision. The current goal is not stored here:
 * DecideNextMove reads it afresh from the journal.
 */
#include "game/quests/GoalAI.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/CollisionShape.h"
#include "engine/quests/QuestGiver.h"
#include "engine/quests/QuestJournal.h"
#include "engine/scene/Engine.h"
#include "game/quests/ActionTrigger.h"
#include "game/quests/NodeTargetName.h"

namespace hb {

HB_REGISTER(GoalAI) { type.Base<Component>(); }

QuestJournal* GoalAI::Journal() const noexcept { return m_questJournal.Get(); }

PathAgent* GoalAI::Agent() const noexcept { return m_navMeshAgent.Get(); }

void GoalAI::OnCreate() {
    m_navMeshAgent = GetComponent<PathAgent>();
    m_questJournal = GetComponent<QuestJournal>();
    if (!m_navMeshAgent) Log::Warning("[QUEST] {} has no path agent; it cannot walk to its goals.", Owner().name);
    if (!m_questJournal) Log::Warning("[QUEST] {} has no quest journal; it has no goals.", Owner().name);
}

void GoalAI::OnStart() { DecideNextMove(); }

void GoalAI::DecideNextMove() {
    const QuestJournal* journal = m_questJournal.Get();
    if (!journal) return;
    const JournalQuest* quest = journal->ActiveQuest();
    // This branch only walks to the giver; the quest itself comes from using a trigger met there.
    if (!quest) {
        Log::Info("{} moving to quest giver.", Owner().name);
        if (const QuestGiver* giver = Engine::Current().FindComponent<QuestGiver>())
            GoTo(giver->GetTransform().Position());
        else
            Log::Warning("[QUEST] {} has no quest and the scene has no quest giver; it stays where it is.", Owner().name);
        return;
    }
    const JournalNode* node = quest->ActiveNode();
    if (!node) {
        Log::Error("{}'s quest {} doesn't have an active node.", Owner().name, quest->Title());
        return;
    }
    Transform* target = ChooseQuestTarget(node->InternalName());
    if (!target) return;
    Log::Info("{} moving to {}", Owner().name, target->Owner().name);
    GoTo(target->Position());
}

// Picks at random among the available triggers whose object carries exactly the node's target
// name: for "Fetch Well 2" that is "Well".
Transform* GoalAI::ChooseQuestTarget(const std::string& nodeInternalName) {
    const std::string targetName = NodeTargetName(nodeInternalName);
    std::vector<ActionTrigger*> candidates;
    for (ActionTrigger* trigger : Engine::Current().FindComponents<ActionTrigger>())
        if (trigger->Owner().name == targetName && trigger->IsAvailable()) candidates.push_back(trigger);
    if (candidates.empty()) {
        Log::Warning("{} can't complete quest. The scene doesn't have {}", Owner().name, targetName);
        return nullptr;
    }
    // An empty list has returned above, so index 0 exists; the upper bound must stay excluded,
    // giving 0 to 2 for three candidates.
    return &candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))]->GetTransform();
}

void GoalAI::GoTo(Vector3 destination) {
    PathAgent* agent = m_navMeshAgent.Get();
    if (!agent) return;
    agent->SetDestination(destination);
    // Lifts the stop set by OnTriggerEntered; without this the agent would stay halted after a
    // use.
    agent->SetStopped(false);
}

// Reacts to any action trigger, including one merely crossed on the way to the chosen one.
void GoalAI::OnTriggerEntered(CollisionShape& other) {
    ActionTrigger* trigger = other.GetComponent<ActionTrigger>();
    if (!trigger) return;
    if (PathAgent* agent = m_navMeshAgent.Get()) agent->SetStopped(true);
    StartRoutine(UseActionTrigger(Ref<ActionTrigger>(trigger)));
}

Routine GoalAI::UseActionTrigger(Ref<ActionTrigger> actionTrigger) {
    // An empty reference skips the use, yet the decision still follows. Awaiting the use first
    // means that a trigger with downtime is already hidden, so ChooseQuestTarget passes over it.
    if (ActionTrigger* trigger = actionTrigger.Get()) co_await trigger->UseBy(*this);
    DecideNextMove();
}

}  // namespace hb
