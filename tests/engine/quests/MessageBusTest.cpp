// The quest kit's message bus: listeners by (message, parameter), synchronous delivery in
// subscription order, and safe changes during a delivery.
#include "engine/quests/MessageBus.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// Each send reaches a different set of the two listeners: Coin reaches both, in the order they
// were added, Gem reaches just the second, and TestDrop is another message, so it adds nothing to
// heard.
TEST(MessageBusTest, ListenersHearTheirPairAndAnyParameterListenersHearAll) {
    std::vector<std::string> heard;
    auto coin = MessageBus::AddListener("TestGet", "Coin", [&](const MessageArgs& a) { heard.push_back("coin " + a.parameter); });
    auto any = MessageBus::AddListener("TestGet", "", [&](const MessageArgs& a) { heard.push_back("any " + a.parameter); });
    MessageBus::SendMessage(nullptr, "TestGet", "Coin", {int32_t{3}});
    MessageBus::SendMessage(nullptr, "TestGet", "Gem");
    MessageBus::SendMessage(nullptr, "TestDrop", "Coin");
    EXPECT_EQ(heard, (std::vector<std::string>{"coin Coin", "any Coin", "any Gem"}));
    // Both lambdas hold heard by reference, so they must come off the bus before this local goes
    // away. Removal also clears the handle passed in, which the next check relies on.
    MessageBus::RemoveListener(coin);
    MessageBus::RemoveListener(any);
    EXPECT_FALSE(coin.IsSet());
    EXPECT_EQ(MessageBus::ListenerCount("TestGet", "Coin"), 0);
}

TEST(MessageBusTest, AListenerMayRemoveItselfWhileHearing) {
    int calls = 0;
    MessageSubscription self;
    // The handle is declared first and captured by reference, so by the time the first send runs
    // the lambda, it holds the finished subscription and can remove it.
    self = MessageBus::AddListener("TestOnce", "X", [&](const MessageArgs&) {
        ++calls;
        MessageBus::RemoveListener(self);
    });
    MessageBus::SendMessage(nullptr, "TestOnce", "X");
    MessageBus::SendMessage(nullptr, "TestOnce", "X");
    EXPECT_EQ(calls, 1);
}

TEST(MessageBusTest, ValuesAndTheSenderArriveAsSent) {
    Object sender("Giver");
    int32_t first = 0;
    std::string who;
    auto s = MessageBus::AddListener("TestUse", "Wand", [&](const MessageArgs& a) {
        // FirstInt gives a pointer that is tested before use, so a message without an integer
        // would leave first at 0.
        if (const int32_t* v = a.FirstInt()) first = *v;
        who = a.sender ? a.sender->name : "";
    });
    MessageBus::SendMessage(&sender, "TestUse", "Wand", {int32_t{7}, std::string("extra")});
    MessageBus::RemoveListener(s);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(who, "Giver");
}

}  // namespace
}  // namespace hb::test
