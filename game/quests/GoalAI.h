#pragma once
// A quest character: reads its journal, finds its current goal, walks on the navigation
// mesh to an action trigger that the goal names, uses whatever trigger its body meets,
// and decides again. Without an active quest it walks to the scene's quest giver.
//
// Decisions happen only at the first frame and after each use: a decision that finds no
// destination leaves the character standing until its body meets another trigger.
#include <string>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/content/Reflect.h"
#include "engine/scene/Routine.h"

namespace hb {

class ActionTrigger;
class PathAgent;
class QuestJournal;
class Transform;

class GoalAI final : public Component {
    HB_REFLECT(GoalAI)

public:
    [[nodiscard]] QuestJournal* Journal() const noexcept;
    [[nodiscard]] PathAgent* Agent() const noexcept;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEntered(CollisionShape& other) override;

private:
    void DecideNextMove();
    [[nodiscard]] Transform* ChooseQuestTarget(const std::string& nodeInternalName);
    void GoTo(Vector3 destination);
    Routine UseActionTrigger(Ref<ActionTrigger> actionTrigger);

    Ref<PathAgent> m_navMeshAgent;
    Ref<QuestJournal> m_questJournal;
};

}  // namespace hb
