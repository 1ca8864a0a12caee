/*
 * Replaces the base trigger's message with the handing over of a quest: the use routine in
 * ActionTrigger calls DoAction, which finds the user's journal and has the giver put a quest in
 * it.
 */
#include "game/quests/QuestGiverTrigger.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/quests/QuestGiver.h"
#include "engine/quests/QuestJournal.h"
#include "game/quests/GoalAI.h"

namespace hb {

HB_REGISTER(QuestGiverTrigger) { type.Base<ActionTrigger>(); }

void QuestGiverTrigger::OnCreate() {
    // The base step still has to run, since it warns about a missing collision volume.
    ActionTrigger::OnCreate();
    m_questGiver = GetComponent<QuestGiver>();
    if (!m_questGiver) Log::Warning("[QUEST] The quest giver trigger {} has no quest giver beside it.", Owner().name);
}

void QuestGiverTrigger::DoAction(GoalAI& user) {
    QuestJournal* journal = user.GetComponent<QuestJournal>();
    if (!journal || journal->HasActiveQuest()) return;
    QuestGiver* giver = m_questGiver.Get();
    if (!giver) return;
    const auto quests = giver->Quests();
    if (quests.empty()) {
        Log::Warning("[QUEST] The quest giver {} has no quests to give.", Owner().name);
        return;
    }
    // Needs the empty check above: without quests there is no valid index to pick.
    const Quest& quest = *quests[static_cast<size_t>(Random::Range(0, static_cast<int>(quests.size())))];
    Log::Info("Giving quest {} to {}", quest.title, user.ToString());
    giver->GiveQuest(quest, *journal);
}

}  // namespace hb
