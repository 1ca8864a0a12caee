#pragma once
// A small world for quest characters: a walkable floor, characters with a body, a path
// agent, a journal and a GoalAI, action triggers and a quest giver, all built in code.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CapsuleShape.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/quests/QuestGiver.h"
#include "engine/quests/QuestJournal.h"
#include "game/quests/ActionTrigger.h"
#include "game/quests/GoalAI.h"
#include "game/quests/QuestGiverTrigger.h"
#include "tests/engine/nav/NavFixture.h"

namespace hb::test {

class QuestWorldFixture : public NavFixture {
protected:
    QuestWorldFixture() {
        InstallPhysics(engine);
        LoadScene([](Scene& s) { Floor(s, 60, 60); }, "QuestWorld");
        quest.title = "Water for the Garden";
        quest.nodes = {{"Fetch Well water", "Used", "Well"}, {"Water Garden", "Used", "Garden"}};
    }

    // A character standing at `position`; its first decision comes with the next frame.
    GoalAI& Character(const std::string& who, Vector3 position) {
        SceneObject& o = Create(who);
        o.GetTransform().SetPosition(position);
        auto& body = o.AddComponent<PhysicsBody>();
        body.isKinematic = true;
        body.useGravity = false;
        auto& capsule = o.AddComponent<CapsuleShape>();
        capsule.center = {0, 0.9f, 0};
        capsule.radius = 0.35f;
        capsule.height = 1.8f;
        auto& agent = o.AddComponent<PathAgent>();
        agent.speed = 4;
        agent.radius = 0.4f;
        o.AddComponent<QuestJournal>();
        return o.AddComponent<GoalAI>();
    }
    // An object at `position` with a trigger volume of `size` standing on the floor.
    SceneObject& Volume(const std::string& objectName, Vector3 position, Vector3 size = {3, 2, 3}) {
        SceneObject& o = Create(objectName);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<BoxShape>();
        box.size = size;
        box.center = {0, size.y / 2, 0};
        box.SetTrigger(true);
        return o;
    }
    ActionTrigger& Trigger(const std::string& triggerName, Vector3 position) {
        ActionTrigger& trigger = Volume(triggerName, position).AddComponent<ActionTrigger>();
        trigger.message = "Used";
        trigger.parameter = triggerName;
        return trigger;
    }
    QuestGiver& Giver(Vector3 position) {
        SceneObject& o = Volume("Elder", position);
        QuestGiver& giver = o.AddComponent<QuestGiver>();
        giver.quests.emplace_back(&quest);
        o.AddComponent<QuestGiverTrigger>();
        return giver;
    }
    static QuestJournal& JournalOf(GoalAI& who) { return *who.Journal(); }
    static PathAgent& AgentOf(GoalAI& who) { return *who.Agent(); }

    Quest quest;
};

}  // namespace hb::test
