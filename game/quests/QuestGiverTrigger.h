#pragma once
// The action trigger at the quest giver: a character that uses it and has no active quest
// is given one of the giver's quests, picked at random. It sends nothing on the bus.
#include "engine/content/Reflect.h"
#include "game/quests/ActionTrigger.h"

namespace hb {

class QuestGiver;

class QuestGiverTrigger final : public ActionTrigger {
    HB_REFLECT(QuestGiverTrigger)

public:
    void DoAction(GoalAI& user) override;

protected:
    void OnCreate() override;

private:
    Ref<QuestGiver> m_questGiver;
};

}  // namespace hb
