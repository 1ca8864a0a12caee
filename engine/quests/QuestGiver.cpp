/*
 * Puts a quest into a journal, then fires the designer-wired event.
 */
#include "engine/quests/QuestGiver.h"

#include "engine/content/TypeRegistry.h"
#include "engine/quests/QuestJournal.h"

namespace hb {

HB_REGISTER(QuestGiver) {
    type.Base<Component>();
    type.Field("quests", &QuestGiver::quests);
    type.Field("questGiven", &QuestGiver::questGiven);
}

std::vector<const Quest*> QuestGiver::Quests() const {
    std::vector<const Quest*> out;
    for (const Ref<Quest>& quest : quests)
        if (const Quest* q = quest.Get()) out.push_back(q);
    return out;
}

void QuestGiver::GiveQuest(const Quest& quest, QuestJournal& journal) {
    // Added first, so that reactions to the event find the quest in the journal; they run even
    // when it was active already.
    journal.AddQuest(quest, QuestState::Active);
    questGiven.Invoke();
}

}  // namespace hb
