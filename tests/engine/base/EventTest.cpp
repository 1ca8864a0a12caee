#include "engine/base/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hb::test {
namespace {

struct Listener {
    std::vector<std::string>* out;
    std::string name;
    void Heard(int v) { out->push_back(name + std::to_string(v)); }
};

TEST(Event, RaisesInSubscriptionOrderAndUnsubscribesMemberPairs) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<int> e;
    EXPECT_FALSE(e.HasSubscribers());
    e.Subscribe(&a, &Listener::Heard);
    e.Subscribe(&b, &Listener::Heard);
    e.Raise(1);
    e.Unsubscribe(&a, &Listener::Heard);
    e.Raise(2);
    EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "b2"}));
    e.Unsubscribe(&a, &Listener::Heard);  // not subscribed any more: nothing happens
    EXPECT_EQ(e.SubscriberCount(), 1);
}

TEST(Event, UnsubscribingDuringARaiseIsSafe) {
    Event<> e;
    std::vector<int> calls;
    EventToken second = 0;
    EventToken first = e.Subscribe([&] {
        calls.push_back(1);
        e.Unsubscribe(first);   // itself
        e.Unsubscribe(second);  // a later neighbour: skipped from now on
    });
    second = e.Subscribe([&] { calls.push_back(2); });
    e.Subscribe([&] { calls.push_back(3); });
    e.Raise();
    e.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
}

TEST(Event, SubscribingDuringARaiseTakesEffectNextRaise) {
    Event<> e;
    int late = 0;
    e.Subscribe([&] { e.Subscribe([&] { ++late; }); });
    e.Raise();
    EXPECT_EQ(late, 0);
    e.Raise();
    EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace hb::test
