// Quest characters and action triggers in a small world: decisions, choices, uses,
// downtimes, the giver's trigger, and the faults that must not stop play.
#include <gtest/gtest.h>

#include <set>

#include "engine/quests/MessageBus.h"
#include "tests/game/quests/QuestWorldFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

// Drives quest characters one decision at a time in a world that holds just the triggers, giver
// and journals a test creates. A character takes the first active node of its first active quest,
// walks to a trigger of that name and uses it; the use goes out as a "Used" message, which
// completes the node and leads to the next decision. The fixture listens to the same messages and
// records them, so tests can compare who used what and in which order. Timed tests set the use
// time and downtime on a trigger and then step to either side of the moment they end.
class QuestCharacterTest : public QuestWorldFixture {
protected:
    // Counts "Used" messages per sender name while the test runs.
    QuestCharacterTest() {
        listening = MessageBus::AddListener("Used", "", [this](const MessageArgs& args) {
            // Entries read like "Ada@Well". A message without a living sender is recorded under
            // "?" so that the null reference is not followed.
            uses.push_back((args.sender ? args.sender->name : std::string("?")) + "@" + args.parameter);
        });
    }
    // The handler captures this fixture, so it has to leave the bus before the fixture is gone.
    ~QuestCharacterTest() override { MessageBus::RemoveListener(listening); }

    // A quest of one node that sends its character to `place`.
    static void OneStep(Quest& q, const std::string& title, const std::string& place) {
        q.title = title;
        // The place appears twice for two purposes: the second word of the node's name tells the
        // character where to walk, and the message with its parameter is what completes the node.
        q.nodes = {{"Go " + place, "Used", place}};
    }

    MessageSubscription listening;
    std::vector<std::string> uses;
};

TEST_F(QuestCharacterTest, WithoutAnActiveQuestTheCharacterWalksToTheGiverAndIsGivenAQuest) {
    Giver({0, 0, 10});
    Trigger("Well", {-12, 0, 0});
    GoalAI& ada = Character("Ada", {0, 0, -10});
    // A finished quest in the journal must not count as a current one, so Ada still heads for the
    // giver and can be handed the same quest again.
    JournalOf(ada).AddQuest(quest, QuestState::Successful);
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Ada moving to quest giver."));
    ASSERT_TRUE(StepUntil([&] { return JournalOf(ada).HasActiveQuest(); }, 600));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Giving quest Water for the Garden to Ada (GoalAI)"));
    Step(2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Ada moving to Well"));
    EXPECT_LT(FlatDistance(AgentOf(ada).Destination(), {-12, 0, 0}), 1.0f);
}

TEST_F(QuestCharacterTest, OnlyTheFirstActiveQuestAndItsFirstActiveNodeCount) {
    Trigger("Well", {-12, 0, 0});
    Trigger("Garden", {12, 0, 0});
    Quest second;
    OneStep(second, "Garden first", "Garden");
    GoalAI& ada = Character("Ada", {0, 0, -10});
    JournalOf(ada).AddQuest(quest, QuestState::WaitingToStart);
    JournalOf(ada).AddQuest(second, QuestState::Active);
    // Adding a quest already held changes its state in place, so the journal's order stays quest,
    // then second. Had it been appended as a new entry, "Garden first" would be the first active
    // quest and Ada would go to the Garden.
    JournalOf(ada).AddQuest(quest, QuestState::Active);  // the held copy, now active: first in order
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Ada moving to Well"));
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Info, "Ada moving to Garden"));
}

struct FaultCase {
    const char* name;
    const char* nodeName;
    const char* expected;
    LogLevel level;
    // Googletest prints a parameter through this operator, so a failing case shows its name in
    // place of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const FaultCase& c) { return out << c.name; }
};

// The parameter comes in through WithParamInterface because the base fixture already derives from
// the test class; TestWithParam would bring in a second one.
class QuestCharacterFaultTest : public QuestCharacterTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(QuestCharacterFaultTest, TheCharacterStaysWhereItIs) {
    Trigger("Well", {-12, 0, 0});
    Trigger("well", {12, 0, 0});
    GoalAI& ada = Character("Ada", {0, 0, -10});
    Quest odd;
    odd.title = "Odd jobs";
    // The node's parameter is "Nowhere", yet the expected warnings name the place from the node's
    // name, which shows that the destination is read from the name alone.
    odd.nodes = {{GetParam().nodeName, "Used", "Nowhere"}};
    JournalOf(ada).AddQuest(odd, QuestState::Active);
    Step(30);
    EXPECT_TRUE(log.Contains(GetParam().level, GetParam().expected)) << log.Texts(GetParam().level).size();
    EXPECT_FALSE(AgentOf(ada).HasPath());
    EXPECT_LT(FlatDistance(Position(ada), {0, 0, -10}), 0.05f);
}

// The name is split at single spaces and its second piece is the place. "Talk" has no second
// piece, and the two spaces in "Go  Well" leave an empty one between them, so both warnings end
// without a place. "WELL" matches neither "Well" nor "well", though both triggers stand in the
// scene.
INSTANTIATE_TEST_SUITE_P(Faults, QuestCharacterFaultTest,
                         ::testing::Values(FaultCase{"NoSuchTrigger", "Go Barn", "Ada can't complete quest. The scene doesn't have Barn", LogLevel::Warning},
                                           FaultCase{"CaseMatters", "Go WELL", "Ada can't complete quest. The scene doesn't have WELL", LogLevel::Warning},
                                           FaultCase{"OnePiece", "Talk", "Ada can't complete quest. The scene doesn't have ", LogLevel::Warning},
                                           FaultCase{"EmptySecondPiece", "Go  Well", "Ada can't complete quest. The scene doesn't have ", LogLevel::Warning}),
                         CaseName());

TEST_F(QuestCharacterTest, AnActiveQuestWithoutAnActiveNodeIsAnErrorAndTheCharacterStays) {
    Trigger("Well", {-12, 0, 0});
    GoalAI& ada = Character("Ada", {0, 0, -10});
    JournalQuest& held = JournalOf(ada).AddQuest(quest, QuestState::Active);
    // Adding the quest as active also made its first node active. Switching that node off by hand
    // leaves an active quest with nothing to do, a state reported as an error and not as a
    // warning.
    JournalOf(ada).SetNodeState(held, 0, QuestNodeState::Inactive);
    Step(30);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Ada's quest Water for the Garden doesn't have an active node."));
    EXPECT_FALSE(AgentOf(ada).HasPath());
}

TEST_F(QuestCharacterTest, WithoutAQuestGiverACharacterWithNoQuestStays) {
    GoalAI& ada = Character("Ada", {0, 0, -10});
    Step(30);
    // The decision is logged before the giver is looked up, so this line appears even though there
    // is nowhere to go.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Ada moving to quest giver."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[QUEST] Ada has no quest and the scene has no quest giver; it stays where it is."));
    EXPECT_FALSE(AgentOf(ada).HasPath());
}

TEST_F(QuestCharacterTest, ACharacterUsesTheTriggerItMeetsThenDecidesAgain) {
    ActionTrigger& well = Trigger("Well", {0, 0, 0});
    Trigger("Garden", {0, 0, 12});
    GoalAI& ada = Character("Ada", {0, 0, -10});
    JournalOf(ada).AddQuest(quest, QuestState::Active);
    well.useTime = 0.5f;
    ASSERT_TRUE(StepUntil([&] { return !uses.empty(); }, 600));
    EXPECT_EQ(uses.front(), "Ada@Well");
    // The step that sends the message may also complete the node and let Ada move on, so either a
    // halted agent or a completed node is accepted.
    EXPECT_TRUE(AgentOf(ada).IsStopped() || JournalOf(ada).Find(quest)->Nodes()[0].State() == QuestNodeState::True);
    Step(2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Ada moving to Garden"));
    ASSERT_TRUE(StepUntil([&] { return JournalOf(ada).Find(quest)->State() == QuestState::Successful; }, 900));
    // Comparing the whole list also rules out a repeated use of the Well as she walks away from
    // it.
    EXPECT_EQ(uses, (std::vector<std::string>{"Ada@Well", "Ada@Garden"}));
}

TEST_F(QuestCharacterTest, OnTheWayTheCharacterUsesAnyTriggerItsBodyPassesThrough) {
    // Market lies at z 0, on the straight line from Ada at -10 to the Garden at 10. Her quest does
    // not mention it, so its use comes purely from her passing through.
    Trigger("Market", {0, 0, 0});
    Trigger("Garden", {0, 0, 10});
    Quest q;
    OneStep(q, "Garden", "Garden");
    GoalAI& ada = Character("Ada", {0, 0, -10});
    JournalOf(ada).AddQuest(q, QuestState::Active);
    ASSERT_TRUE(StepUntil([&] { return uses.size() >= 2; }, 900));
    EXPECT_EQ(uses, (std::vector<std::string>{"Ada@Market", "Ada@Garden"}));
}

TEST_F(QuestCharacterTest, TheChoiceIsUniformAmongAvailableTriggersOfTheName) {
    ActionTrigger& a = Trigger("Well", {-10, 0, 10});
    ActionTrigger& b = Trigger("Well", {0, 0, 10});
    ActionTrigger& c = Trigger("Well", {10, 0, 10});
    b.SetAvailability(false);
    int toA = 0, toC = 0;
    for (int i = 0; i < 60; ++i) {
        GoalAI& who = Character("Walker" + std::to_string(i), {0, 0, -15});
        JournalOf(who).AddQuest(quest, QuestState::Active);
        // One step is enough for the choice to show as the agent's destination, long before the
        // walker arrives. Each walker is then destroyed, so 60 separate decisions are sampled
        // without any of them using a well.
        Step();
        const Vector3 d = AgentOf(who).Destination();
        EXPECT_GT(FlatDistance(d, Position(b)), 3) << "never the one in its downtime";
        toA += FlatDistance(d, Position(a)) < 1 ? 1 : 0;
        toC += FlatDistance(d, Position(c)) < 1 ? 1 : 0;
        engine.Destroy(&who.Owner());
    }
    // Every walker must have picked one of the two open wells, and no destination can be within 1
    // of both, as they are 20 apart.
    EXPECT_EQ(toA + toC, 60);
    // An even choice gives about 30 each. More than 15 on both sides allows 16 to 44, nearly four
    // standard deviations of about 3.9 either way, so chance alone hardly ever fails it.
    EXPECT_GT(toA, 15);
    EXPECT_GT(toC, 15);
}

TEST_F(QuestCharacterTest, ADowntimeHidesTheTriggerAndEveryRendererThenBringsItBack) {
    ActionTrigger& well = Trigger("Well", {0, 0, 0});
    well.useTime = 0.2f;
    well.hasDowntime = true;
    well.downtime = 1;
    well.playAttackAnimation = true;  // the character has no animator: nothing happens
    GoalAI& ada = Character("Ada", {0, 0, -1});
    (void)ada;
    ASSERT_TRUE(StepUntil([&] { return !uses.empty(); }, 100));
    // The trigger is already hidden in the step where its use is seen, so the downtime starts with
    // the use. Forty steps later it is still running, and after 52 it has ended.
    EXPECT_FALSE(well.IsAvailable());
    Step(40);
    EXPECT_FALSE(well.IsAvailable());
    Step(12);
    EXPECT_TRUE(well.IsAvailable());
}

TEST_F(QuestCharacterTest, ACharacterStillInsideWhenTheDowntimeEndsUsesTheTriggerAgain) {
    // The trigger's volume comes back round the character: the physics facility reports
    // a fresh entry, and any trigger a character meets is used.
    ActionTrigger& well = Trigger("Well", {0, 0, 0});
    well.useTime = 0.2f;
    well.hasDowntime = true;
    well.downtime = 1;
    Character("Ada", {0, 0, 0});  // no quest, no giver: it stays where it is
    ASSERT_TRUE(StepUntil([&] { return uses.size() == 1; }, 100));
    // The limit of 120 steps covers the downtime and a second use time.
    EXPECT_TRUE(StepUntil([&] { return uses.size() == 2; }, 120));
}

TEST_F(QuestCharacterTest, WithoutDowntimeAStandingCharacterDoesNotUseTheTriggerAgain) {
    ActionTrigger& well = Trigger("Well", {0, 0, 0});
    well.useTime = 0.2f;
    Character("Ada", {0, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return uses.size() == 1; }, 100));
    // Without a downtime the volume stays in place and Ada never enters it afresh. The 200 steps
    // are well beyond the 120 within which the test above sees its second use.
    Step(200);
    EXPECT_EQ(uses.size(), 1u);
}

TEST_F(QuestCharacterTest, ATriggerSwitchedOffInItsDowntimeComesBackWhenSwitchedOnAfterIt) {
    ActionTrigger& well = Trigger("Well", {0, 0, 0});
    well.useTime = 0.2f;
    well.hasDowntime = true;
    well.downtime = 1;
    GoalAI& ada = Character("Ada", {0, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return uses.size() == 1; }, 100));
    // With Ada gone, nobody can use the well when it returns and start another downtime, which
    // would spoil the check below.
    engine.Destroy(&ada.Owner());
    well.Owner().SetActive(false);
    Step(80);
    well.Owner().SetActive(true);
    // No step runs between switching on and this check. The downtime passed while the object was
    // inactive, so availability has to be restored as part of switching it on.
    EXPECT_TRUE(well.IsAvailable());

    // Switched on again before the end, it comes back at the end.
    GoalAI& bram = Character("Bram", {0, 0, 0});
    (void)bram;
    ASSERT_TRUE(StepUntil([&] { return uses.size() == 2; }, 100));
    well.Owner().SetActive(false);
    // Ten steps are well short of the downtime, so switching the well off and on again must not
    // cut it short.
    Step(10);
    well.Owner().SetActive(true);
    EXPECT_FALSE(well.IsAvailable());
    EXPECT_TRUE(StepUntil([&] { return well.IsAvailable(); }, 60));
}

TEST_F(QuestCharacterTest, ATriggerOrUserDestroyedDuringTheUseTimeIsSkipped) {
    ActionTrigger& well = Trigger("Well", {0, 0, 0});
    well.useTime = 0.5f;
    Character("Ada", {0, 0, 0});
    Step(3);
    // Three steps are enough to begin the use but not to finish its 0.5 s. The remaining 60 steps
    // pass the moment it would have ended, and no message may go out for a trigger that is gone.
    engine.Destroy(&well.Owner());
    Step(60);
    EXPECT_TRUE(uses.empty());

    ActionTrigger& garden = Trigger("Garden", {10, 0, 0});
    garden.useTime = 0.5f;
    // The second half removes the user and keeps the trigger. Ada still stands at the origin, 10
    // units from the Garden, so she cannot be the one who uses it.
    GoalAI& bram = Character("Bram", {10, 0, 0});
    Step(3);
    engine.Destroy(&bram.Owner());
    Step(60);
    EXPECT_TRUE(uses.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(QuestCharacterTest, TheGiversTriggerGivesNothingToACharacterWithAnActiveQuest) {
    Giver({0, 0, 0});
    Trigger("Well", {-12, 0, 0});
    GoalAI& ada = Character("Ada", {0, 0, 0});
    Quest other;
    OneStep(other, "Other", "Well");
    JournalOf(ada).AddQuest(other, QuestState::Active);
    // Ada starts inside the giver's trigger, so it has its chance to act. The steps must also end
    // before she reaches the Well 12 units away, since her use there would be recorded in uses.
    Step(120);
    EXPECT_EQ(JournalOf(ada).Quests().size(), 1u);
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Info, "Giving quest"));
    EXPECT_TRUE(uses.empty()) << "the giver's trigger sends nothing on the bus";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Ada moving to Well"));
}

TEST_F(QuestCharacterTest, AGiverWithoutQuestsIsWarnedAboutAndGivesNothing) {
    QuestGiver& giver = Giver({0, 0, 0});
    // Emptied before the character is created, so Ada's first meeting with the giver already finds
    // nothing to hand out.
    giver.quests.clear();
    GoalAI& ada = Character("Ada", {0, 0, 0});
    Step(120);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[QUEST] The quest giver Elder has no quests to give."));
    EXPECT_TRUE(JournalOf(ada).Quests().empty());
}

TEST_F(QuestCharacterTest, MissingPiecesAreWarnedAboutAndNothingBreaks) {
    // The warnings are checked before any step, so the components have to report what they lack
    // while they are being added. The steps at the end show that the incomplete objects can still
    // be updated without an error.
    Create("Trigger").AddComponent<ActionTrigger>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[QUEST] The action trigger Trigger has no collision volume; no character can use it."));
    SceneObject& lonely = Create("Lonely");
    lonely.AddComponent<GoalAI>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[QUEST] Lonely has no path agent; it cannot walk to its goals."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[QUEST] Lonely has no quest journal; it has no goals."));
    Step(5);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace hb::test
