// The quest kit: journals' own copies, nodes advanced only by their quester's messages,
// success after the last node, giving and giving again, addressed sends, the inventory.
#include <gtest/gtest.h>

#include "engine/base/Transform.h"
#include "engine/quests/ItemInventory.h"
#include "engine/quests/MessageBus.h"
#include "engine/quests/QuestGiver.h"
#include "engine/quests/QuestJournal.h"
#include "engine/quests/QuestTarget.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// Holds the one quest that the tests hand out. Journals are asked about it by passing this
// original, even though each holds its own copy.
class QuestKitTest : public EngineFixture {
protected:
    QuestKitTest() {
        quest.title = "Water for the Garden";
        // Each node gives its name, then the message and the parameter that complete it: "Used"
        // with "Well" finishes the first and "Used" with "Garden" the second.
        quest.nodes = {{"Fetch Well", "Used", "Well"}, {"Water Garden", "Used", "Garden"}};
    }
    QuestJournal& Quester(const std::string& who) { return Create(who).AddComponent<QuestJournal>(); }
    // Dereferences the result of Find unchecked, so the journal must already hold the quest.
    static QuestNodeState NodeState(const QuestJournal& journal, const Quest& q, size_t node) {
        return journal.Find(q)->Nodes()[node].State();
    }

    Quest quest;
};

TEST_F(QuestKitTest, AGivenQuestIsActiveAtItsFirstNodeAndEndsAfterTheLast) {
    QuestGiver& giver = Create("Elder").AddComponent<QuestGiver>();
    QuestJournal& ada = Quester("Ada");
    giver.GiveQuest(quest, ada);
    // This reference is kept through all the messages below, so it also shows that the held quest
    // advances in place.
    const JournalQuest& held = *ada.Find(quest);
    EXPECT_EQ(held.State(), QuestState::Active);
    EXPECT_EQ(held.Title(), "Water for the Garden");
    // Compares addresses: the active node is an element of the quest's own list, not a copy of it.
    EXPECT_EQ(held.ActiveNode(), &held.Nodes()[0]);
    EXPECT_EQ(NodeState(ada, quest, 1), QuestNodeState::Inactive);

    MessageBus::SendMessage(&ada.Owner(), "Used", "Garden");  // not this node's message
    EXPECT_EQ(NodeState(ada, quest, 0), QuestNodeState::Active);
    MessageBus::SendMessage(&ada.Owner(), "Used", "Well");
    EXPECT_EQ(NodeState(ada, quest, 0), QuestNodeState::True);
    EXPECT_EQ(NodeState(ada, quest, 1), QuestNodeState::Active) << "one message moves one node";
    MessageBus::SendMessage(&ada.Owner(), "Used", "Garden");
    EXPECT_EQ(NodeState(ada, quest, 1), QuestNodeState::True);
    EXPECT_EQ(held.State(), QuestState::Successful);
    EXPECT_FALSE(ada.HasActiveQuest());
    // The journal is still alive and enabled at this point, so the listener went away because the
    // quest ended.
    EXPECT_EQ(MessageBus::ListenerCount("Used", "Garden"), 0) << "a finished quest stops listening";
}

TEST_F(QuestKitTest, EachJournalHoldsItsOwnCopyAndHearsOnlyItsOwnQuester) {
    QuestGiver& giver = Create("Elder").AddComponent<QuestGiver>();
    QuestJournal& ada = Quester("Ada");
    QuestJournal& bram = Quester("Bram");
    giver.GiveQuest(quest, ada);
    giver.GiveQuest(quest, bram);
    // Different addresses for the same original mean separate copies, so Bram's progress cannot
    // show up in Ada's journal.
    EXPECT_NE(ada.Find(quest), bram.Find(quest));
    MessageBus::SendMessage(&bram.Owner(), "Used", "Well");
    EXPECT_EQ(NodeState(ada, quest, 0), QuestNodeState::Active);
    EXPECT_EQ(NodeState(bram, quest, 0), QuestNodeState::True);
    MessageBus::SendMessage(nullptr, "Used", "Well");
    EXPECT_EQ(NodeState(ada, quest, 0), QuestNodeState::Active) << "a message without a sender moves nobody";
    // A component of the quester counts as the quester.
    MessageBus::SendMessage(&ada.Owner().GetTransform(), "Used", "Well");
    EXPECT_EQ(NodeState(ada, quest, 0), QuestNodeState::True);
}

// Covers two ways of giving again. An unfinished quest keeps its finished nodes and resumes, while
// a successful one has its nodes reset.
TEST_F(QuestKitTest, GivingAHeldQuestAgainMakesItActiveAgain) {
    QuestGiver& giver = Create("Elder").AddComponent<QuestGiver>();
    QuestJournal& ada = Quester("Ada");
    giver.GiveQuest(quest, ada);
    MessageBus::SendMessage(&ada.Owner(), "Used", "Well");
    // By now the first node is True and the second Active, which gives the next giving some
    // progress to preserve.
    ada.SetQuestState(*ada.Find(quest), QuestState::Abandoned);
    giver.GiveQuest(quest, ada);
    // Giving again must revive the existing entry; a second entry would make the size 2.
    ASSERT_EQ(ada.Quests().size(), 1u);
    EXPECT_EQ(ada.Find(quest)->State(), QuestState::Active);
    EXPECT_EQ(NodeState(ada, quest, 1), QuestNodeState::Active) << "from the first unfinished node";

    MessageBus::SendMessage(&ada.Owner(), "Used", "Garden");
    ASSERT_EQ(ada.Find(quest)->State(), QuestState::Successful);
    giver.GiveQuest(quest, ada);
    EXPECT_EQ(ada.Find(quest)->State(), QuestState::Active);
    EXPECT_EQ(NodeState(ada, quest, 0), QuestNodeState::Active) << "a done quest starts over";
    EXPECT_EQ(NodeState(ada, quest, 1), QuestNodeState::Inactive);
}

TEST_F(QuestKitTest, ADisabledJournalHearsNothingAndTakesUpItsNodesWhenEnabled) {
    QuestJournal& ada = Quester("Ada");
    // Adds the quest straight to the journal, without a giver, already in the active state.
    ada.AddQuest(quest, QuestState::Active);
    ada.SetEnabled(false);
    EXPECT_EQ(MessageBus::ListenerCount("Used", "Well"), 0);
    // Sent while nobody listens, this message is lost and not stored: the node is still Active
    // afterwards, and the same message has to be sent again once the journal is enabled.
    MessageBus::SendMessage(&ada.Owner(), "Used", "Well");
    EXPECT_EQ(NodeState(ada, quest, 0), QuestNodeState::Active);
    ada.SetEnabled(true);
    MessageBus::SendMessage(&ada.Owner(), "Used", "Well");
    EXPECT_EQ(NodeState(ada, quest, 0), QuestNodeState::True);
    engine.Destroy(&ada.Owner());
    // The destruction is requested by Destroy, and the count is read after a step has carried it
    // out. The second node was waiting for "Garden" until then, so a leftover listener would show.
    Step();
    EXPECT_EQ(MessageBus::ListenerCount("Used", "Garden"), 0) << "a destroyed journal leaves nothing on the bus";
}

TEST_F(QuestKitTest, AddressedSendsReachEveryPairListenerAndOnlyTheirTargetsListeners) {
    SceneObject& sheep = Create("Sheep");
    SceneObject& other = Create("OtherSheep");
    int heardByAll = 0, heardBySheep = 0, heardByOther = 0;
    std::vector<const hb::Object*> addressedTo;
    // Registered without a target, this listener hears addressed sends and broadcasts alike. It
    // notes each target to tell them apart, null standing for a broadcast.
    MessageSubscription all = MessageBus::AddListener("Use", "Wand", [&](const MessageArgs& args) {
        ++heardByAll;
        addressedTo.push_back(args.target.Get());
    });
    MessageSubscription mine = MessageBus::AddTargetListener(sheep, "Use", "Wand", [&](const MessageArgs&) { ++heardBySheep; });
    MessageSubscription theirs = MessageBus::AddTargetListener(other, "Use", "", [&](const MessageArgs&) { ++heardByOther; });
    // The sender may be null here, since delivery depends on the target and not on who sent the
    // message.
    MessageBus::SendMessageTo(nullptr, &sheep, "Use", "Wand");
    EXPECT_EQ(heardByAll, 1);
    EXPECT_EQ(heardBySheep, 1);
    EXPECT_EQ(heardByOther, 0);
    MessageBus::SendMessage(nullptr, "Use", "Wand");
    EXPECT_EQ(heardBySheep, 1) << "a broadcast is not addressed to the sheep";
    // The order follows the two sends: first the one addressed to the sheep, then the broadcast.
    EXPECT_EQ(addressedTo, (std::vector<const hb::Object*>{&sheep, nullptr}));
    // The lambdas refer to this test's local counters, while the bus is reached through static
    // calls and is not owned by the test. The listeners must come off before those locals go out
    // of scope.
    for (MessageSubscription* s : {&all, &mine, &theirs}) MessageBus::RemoveListener(*s);
}

TEST_F(QuestKitTest, AQuestTargetRunsItsReactionsForMessagesAddressedToItsObject) {
    SceneObject& sheep = Create("Sheep");
    QuestTarget& target = sheep.AddComponent<QuestTarget>();
    target.messages.push_back({"Use", "Wand", {}});
    target.SetEnabled(false);
    target.SetEnabled(true);  // takes up the reaction added by code
    int reacted = 0;
    // Added after the target began listening and still run, so the actions are looked up when a
    // message arrives, not when listening starts.
    target.messages[0].received.AddAction([&] { ++reacted; });
    MessageBus::SendMessageTo(nullptr, &sheep, "Use", "Wand");
    // Same message and parameter but another object, so it must not add to the count.
    MessageBus::SendMessageTo(nullptr, &Create("Crate"), "Use", "Wand");
    EXPECT_EQ(reacted, 1);
    target.SetEnabled(false);
    MessageBus::SendMessageTo(nullptr, &sheep, "Use", "Wand");
    EXPECT_EQ(reacted, 1);
}

TEST_F(QuestKitTest, TheInventoryUsesPutsAwayAndRefusesItemsItDoesNotHold) {
    ItemInventory& inventory = Create("Player").AddComponent<ItemInventory>();
    inventory.items = {"Wand"};
    // An index of -1 means that no item is in use.
    EXPECT_EQ(inventory.InUseItemIndex(), -1);
    inventory.ToggleItem(0);
    EXPECT_EQ(inventory.InUseItemIndex(), 0);
    EXPECT_EQ(inventory.InUseItem(), "Wand");
    // With one item held, only index 0 is valid. The refused call logs a warning and leaves the
    // wand in use instead of clearing it.
    inventory.UseItem(3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[QUEST] The inventory of Player has no item 3 to use."));
    EXPECT_EQ(inventory.InUseItemIndex(), 0);
    // Toggling the item already in use puts it away.
    inventory.ToggleItem(0);
    EXPECT_EQ(inventory.InUseItemIndex(), -1);
}

}  // namespace
}  // namespace hb::test
