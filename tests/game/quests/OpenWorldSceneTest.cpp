// The village as authored: villagers take quests from the elder and work through them on
// the navigation mesh; the rider reaches, kicks and uses the wand on sheep and crates.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/base/Transform.h"
#include "engine/quests/ItemInventory.h"
#include "engine/quests/MessageBus.h"
#include "engine/quests/QuestGiver.h"
#include "engine/quests/QuestTarget.h"
#include "engine/nav/PathAgent.h"
#include "game/quests/ActionTrigger.h"
#include "game/quests/Breakable.h"
#include "game/quests/NodeTargetName.h"
#include "game/world/PlayerInput.h"
#include "tests/game/quests/OpenWorldFixture.h"

namespace hb::test {
namespace {

// Steps the authored village through whole frames and checks what its villagers and rider have
// done by the end of them. SetUp opens the scene. Villager tests hand out a quest or wait for one,
// then run frames until a journal, a position or an animation state shows the result. Rider tests
// place the horse, feed keys or clicks to the input and step a fixed number of frames, so that
// reach and delayed blows can take effect. Objects are found by scene path, so renaming or moving
// one in the scene breaks the tests that name it.
class OpenWorldSceneTest : public OpenWorldFixture {
protected:
    void SetUp() override { Open(); }

    const Quest& QuestTitled(const std::string& title) {
        // The reference returned is to the quest the giver itself lists, not to a copy. An unknown
        // title throws, which gtest reports as a failure of the running test.
        for (const Quest* q : Get<QuestGiver>("Places/Elder").Quests())
            if (q->title == title) return *q;
        throw std::runtime_error("no quest " + title);
    }
    // The places named by a quest's nodes, in order.
    static std::vector<std::string> Places(const JournalQuest& quest) {
        std::vector<std::string> out;
        for (const JournalNode& n : quest.Nodes()) out.push_back(NodeTargetName(n.InternalName()));
        return out;
    }
    // Height is left out so that distances hold on sloping ground: from (3, 5, 4) to the origin is
    // 5, whatever the y.
    static float Ground(Vector3 a, Vector3 b) { return math::Magnitude(Vector3{a.x - b.x, 0, a.z - b.z}); }
};

// Lines in `lines` containing each of `expected` in order (others may come between).
::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    // Index of the next expected line, and so also the number found so far. A line advances it by
    // one at most, so text expected twice must be logged twice.
    size_t at = 0;
    for (const std::string& line : lines)
        if (at < expected.size() && line == expected[at]) ++at;
    // Must return before `expected[at]` is read below, since by then `at` is one past the last
    // entry.
    if (at == expected.size()) return ::testing::AssertionSuccess();
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    return ::testing::AssertionFailure() << "missing \"" << expected[at] << "\" in order; lines were:" << all;
}

TEST_F(OpenWorldSceneTest, AVillagerWithoutAQuestTakesOneFromTheElderDoesBothStepsAndComesBack) {
    QuestJournal& ada = Journal("Ada");
    ASSERT_TRUE(ada.Quests().empty());
    // Nothing here hands Ada a quest, so one appearing in her journal shows that she went for it
    // herself.
    ASSERT_TRUE(RunUntil([&] { return !ada.Quests().empty(); }, 40));
    const JournalQuest& quest = *ada.Quests().front();
    ASSERT_TRUE(RunUntil([&] { return quest.State() == QuestState::Successful; }, 120));
    for (const JournalNode& node : quest.Nodes()) EXPECT_EQ(node.State(), QuestNodeState::True);
    const std::vector<std::string> places = Places(quest);
    ASSERT_EQ(places.size(), 2u);
    const SceneObject& elder = At("Places/Elder");
    const SceneObject& villager = At("Villagers/Ada");
    // Success comes at the second place, so the walk back to the elder has to be waited for
    // separately.
    ASSERT_TRUE(RunUntil([&] { return Ground(villager.GetTransform().Position(), elder.GetTransform().Position()) < 3; }, 60));

    // Title and places are read from the journal because the test does not fix which quest she is
    // given. The first and last lines are the same text, so she must set out for the elder twice.
    EXPECT_TRUE(InOrder(LinesOf("Ada"), {"Ada moving to quest giver.", "Giving quest " + quest.Title() + " to Ada (GoalAI)",
                                          "Ada moving to " + places[0], "Ada moving to " + places[1],
                                          "Ada moving to quest giver."}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(OpenWorldSceneTest, TwoVillagersOnTheSameQuestNeverAdvanceEachOthersNodes) {
    const Quest& quest = QuestTitled("Apples to Market");
    QuestGiver& giver = Get<QuestGiver>("Places/Elder");
    QuestJournal& ada = Journal("Ada");
    QuestJournal& bram = Journal("Bram");
    // Every node that turns true was sent for by its own quester. (Listening before the
    // journals do, this hears each message first.)
    Ref<hb::Object> lastSender;
    // Keeps the subscriptions, because RemoveListener needs the one that AddListener returned.
    std::vector<MessageSubscription> used;
    for (const char* place : {"Orchard", "Market"})
        used.push_back(MessageBus::AddListener("Used", place, [&](const MessageArgs& args) { lastSender = args.sender; }));
    giver.GiveQuest(quest, ada);
    giver.GiveQuest(quest, bram);
    int advanced = 0;
    auto check = [&](QuestJournal& journal) {
        // The journal's address is copied into the callback, which runs long after this call of
        // `check` has returned.
        journal.nodeStateChanged.Subscribe([&, j = &journal](const JournalQuest& q, int node) {
            if (q.Nodes()[static_cast<size_t>(node)].State() != QuestNodeState::True) return;
            ++advanced;
            // Both villagers send the same message with the same parameter, so only the sender
            // tells whose action it was.
            EXPECT_EQ(lastSender.Get(), &j->Owner()) << j->Owner().name << "'s node " << node;
        });
    };
    // Subscribing after the quests are given keeps any state change made by the giving itself out
    // of the count.
    check(ada);
    check(bram);
    // Ada's own use of the place leaves Bram's copy where it was.
    MessageBus::SendMessage(&ada.Owner(), "Used", "Orchard");
    // No frame runs between sending and checking, so the journals must handle the message within
    // SendMessage.
    EXPECT_EQ(ada.Find(quest)->Nodes()[0].State(), QuestNodeState::True);
    EXPECT_EQ(bram.Find(quest)->Nodes()[0].State(), QuestNodeState::Active);

    // Ada's orchard node has already counted as 1, so at least two more nodes must turn true, each
    // checked against its sender.
    ASSERT_TRUE(RunUntil([&] { return bram.Find(quest)->State() == QuestState::Successful && advanced >= 3; }, 120));
    for (MessageSubscription& subscription : used) MessageBus::RemoveListener(subscription);
}

TEST_F(OpenWorldSceneTest, ATriggerInItsDowntimeIsNotChosen) {
    std::vector<ActionTrigger*> orchard;
    // Several triggers share the name "Orchard", so they are collected by name instead of by path.
    // The count asserted below guards the indices 0 to 2.
    for (ActionTrigger* t : engine.FindComponents<ActionTrigger>())
        if (t->Owner().name == "Orchard") orchard.push_back(t);
    ASSERT_EQ(orchard.size(), 3u);
    // Leaves only the middle trigger available, so an agent that simply took the first or the last
    // one found would fail.
    orchard[0]->SetAvailability(false);
    orchard[2]->SetAvailability(false);
    Get<QuestGiver>("Places/Elder").GiveQuest(QuestTitled("Apples to Market"), Journal("Cora"));
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Cora moving to Orchard"));
    const PathAgent& agent = Get<PathAgent>("Villagers/Cora");
    const Vector3 open = orchard[1]->GetTransform().Position();
    // The agent's destination is checked, not its position, so two frames are enough. The 1.5
    // allows for a goal beside the trigger's centre, while the hidden ones must be more than 3
    // away.
    EXPECT_LT(Ground(agent.Destination(), open), 1.5f);
    for (ActionTrigger* hidden : {orchard[0], orchard[2]})
        EXPECT_GT(Ground(agent.Destination(), hidden->GetTransform().Position()), 3.0f);
}

TEST_F(OpenWorldSceneTest, VillagersWalkUpTheRollingGroundToTheOrchard) {
    const Quest& quest = QuestTitled("Apples to Market");
    Get<QuestGiver>("Places/Elder").GiveQuest(quest, Journal("Cora"));
    const SceneObject& cora = At("Villagers/Cora");
    // Picking apples plays the villager's attack animation (the orchard's trigger asks for it).
    const Animator& animator = Get<Animator>("Villagers/Cora");
    ASSERT_TRUE(RunUntil([&] { return animator.IsInState("Attack"); }, 60));
    // Read as the attack animation starts, while she is still at the orchard; later she walks on
    // and the height would say nothing about the rise.
    EXPECT_GT(cora.GetTransform().Position().y, 0.4f) << "on the orchard's rise";
    // The node is waited for, not read at once, since it may turn true some time after the
    // animation has begun.
    ASSERT_TRUE(RunUntil([&] { return Journal("Cora").Find(quest)->Nodes()[0].State() == QuestNodeState::True; }, 10));
    EXPECT_TRUE(RunUntil([&] { return animator.IsInState("Walk"); }, 10)) << "and walks on to the market";
}

// Adds placement of the rider to the villager fixture. Deriving shares its helpers and scene
// without running its tests a second time.
class OpenWorldRiderTest : public OpenWorldSceneTest {
protected:
    void SetUp() override {
        OpenWorldSceneTest::SetUp();
        Frames(2);
    }
    // Rides the horse up to stand just south of `path` and waits for its reach to hold it.
    void StandBefore(const std::string& path, float distance) {
        const Vector3 p = At(path).GetTransform().Position();
        // South is towards smaller z: a target at z = 10 with a distance of 2.5 puts the rider at
        // z = 7.5. The height is a fixed 0.05, not the target's own.
        PlaceRider({p.x, 0.05f, p.z - distance});
        Frames(20);
    }
};

TEST_F(OpenWorldRiderTest, Fire2NearASheepRaisesItsInteractEventAndWithTheWandSendsUseWand) {
    QuestTarget& sheep = Get<QuestTarget>("Meadow/Sheep1");
    int interacted = 0;
    sheep.interacted.AddAction([&] { ++interacted; });
    std::vector<MessageArgs> uses;
    MessageSubscription listening = MessageBus::AddListener("Use", "Wand", [&](const MessageArgs& args) { uses.push_back(args); });

    StandBefore("Meadow/Sheep1", 2.5f);
    // At least one, not exactly one, because a target is counted once for each of its volumes
    // within reach.
    EXPECT_GE(sheep.TargetedCount(), 1);
    EXPECT_TRUE(At("Meadow/Sheep1/Highlight").ActiveSelf());
    Press("LeftAlt");
    Frames(3);
    EXPECT_EQ(interacted, 1);
    EXPECT_TRUE(uses.empty());

    // With an item in use the same key sends a message instead of raising the event, so
    // `interacted` stays at 1 below.
    Get<ItemInventory>("Player").UseItem(0);
    Press("LeftAlt");
    Frames(3);
    EXPECT_EQ(interacted, 1);
    ASSERT_EQ(uses.size(), 1u);
    // The message carries the sheep as its target, which tells it apart from other listeners to
    // the same "Use" and "Wand".
    EXPECT_EQ(uses[0].target.Get(), &sheep.Owner());
    EXPECT_TRUE(uses[0].values.empty());
    EXPECT_TRUE(At("Meadow/Sheep1/Body/Sparkle").ActiveSelf());
    MessageBus::RemoveListener(listening);
}

TEST_F(OpenWorldRiderTest, TheOnScreenInteractButtonActsAsFire2) {
    QuestTarget& sheep = Get<QuestTarget>("Meadow/Sheep1");
    int interacted = 0;
    sheep.interacted.AddAction([&] { ++interacted; });
    StandBefore("Meadow/Sheep1", 2.5f);
    Script(R"([{"frame": 1, "click": "Hud/Interact"}])");
    // More frames than the click itself takes, because a button of the screen counts as down only
    // in the frame after the UI has heard the press.
    Frames(4);
    EXPECT_EQ(interacted, 1);
}

TEST_F(OpenWorldRiderTest, TheKickDamagesACrateAndThreeBreakIt) {
    Breakable& crate = Get<Breakable>("Yard/Crate0");
    StandBefore("Yard/Crate0", 2.2f);
    ASSERT_GE(Get<QuestTarget>("Yard/Crate0").TargetedCount(), 1);
    Press("LeftControl");
    Frames(10);
    EXPECT_EQ(crate.HitPoints(), 3) << "the blow lands 0.4 s after the kick";
    // Together with the 10 frames before, this takes the kick past its 0.4 s wait, and the hit
    // points go from 3 to 2.
    Frames(30);
    EXPECT_EQ(crate.HitPoints(), 2);
    for (int kick = 0; kick < 2; ++kick) {
        Press("LeftControl");
        // Each blow must land before the next kick starts; two more then take the crate from 2 to
        // 0.
        Frames(45);
    }
    EXPECT_TRUE(crate.IsBroken());
    // A broken crate stays in the scene and swaps its whole boxes for planks.
    EXPECT_FALSE(At("Yard/Crate0/Boxes").ActiveSelf());
    EXPECT_TRUE(At("Yard/Crate0/Planks").ActiveSelf());
}

TEST_F(OpenWorldRiderTest, TheHorseStandsWhilePlayerInputIsBlockedFromEitherSide) {
    PlayerInput& input = Get<PlayerInput>("Player");
    HorseRider& horse = *HorseRider::Current();
    // W goes down at the script's present time and is never released, so the horse would move
    // throughout if nothing blocked it.
    script->Load(nlohmann::json::array({{{"time", script->Clock()}, {"keyDown", "W"}}}));
    input.playerControllerInputBlocked = true;
    Frames(40);
    EXPECT_EQ(horse.Speed(), 0) << "designer flag";
    input.playerControllerInputBlocked = false;
    // The external block is taken before another frame runs after the flag is cleared, so the
    // horse gets no chance to move between the two checks.
    input.ReleaseControl();
    Frames(40);
    EXPECT_EQ(horse.Speed(), 0) << "external block";
    // With both blocks gone the key still held must move the horse, which proves that the zeros
    // above came from the blocks and not from missing input.
    input.GainControl();
    Frames(40);
    EXPECT_GT(horse.Speed(), 1);
}

}  // namespace
}  // namespace hb::test
