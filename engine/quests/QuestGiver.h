#pragma once
// Gives quests to questers: each journal gets its own copy of the quest, active at once.
// A quest the journal already holds becomes active again (from its first unfinished node,
// or from the start when it was done).
#include <vector>

#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "engine/content/WiredEvent.h"
#include "engine/quests/Quest.h"

namespace hb {

class QuestJournal;

class QuestGiver final : public Component {
    HB_REFLECT(QuestGiver)

public:
    std::vector<Ref<Quest>> quests;
    WiredEvent questGiven;

    // The quests this giver can give, without the entries that name nothing.
    [[nodiscard]] std::vector<const Quest*> Quests() const;
    void GiveQuest(const Quest& quest, QuestJournal& journal);
};

}  // namespace hb
