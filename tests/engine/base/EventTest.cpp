/*
 * Checks the event type: subscribers are called in order of subscription, and the set may change
 * while a raise is under way. Entries are removed either by the token that subscribing returned or
 * by the same object and method pair. The first group uses plain objects and lambdas; the second
 * uses components, whose entries are dropped by a raise once the component is destroyed. The last
 * tests count allocations after a warm-up, since storage given back is expected to be used again.
 */
#include "engine/base/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineFixture.h"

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
    // Declared before the first callback so that it can be captured by reference; its real value
    // is filled in below, before any raise reads it.
    EventToken second = 0;
    EventToken first = e.Subscribe([&] {
        calls.push_back(1);
        // The callback goes on using its captures after its own entry is removed, so the stored
        // callable has to live until the call returns.
        e.Unsubscribe(first);   // itself
        e.Unsubscribe(second);  // a later neighbour: skipped from now on
    });
    second = e.Subscribe([&] { calls.push_back(2); });
    e.Subscribe([&] { calls.push_back(3); });
    e.Raise();
    e.Raise();
    // The first raise calls 1 and 3, the second just 3, because both other entries are gone.
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
}

TEST(Event, SubscribingDuringARaiseTakesEffectNextRaise) {
    Event<> e;
    int late = 0;
    // Each raise adds one more inner callback. The first raise calls none of them, the second
    // calls the one added by the first, so late is 1 and not 2.
    e.Subscribe([&] { e.Subscribe([&] { ++late; }); });
    e.Raise();
    EXPECT_EQ(late, 0);
    e.Raise();
    EXPECT_EQ(late, 1);
}

// The last entry of the raise goes while a newer one joins: the walk still stops at the
// end it saw, and the newcomer waits for the next raise.
TEST(Event, ARaiseWhoseLastEntryLeavesStillEndsWhereItBegan) {
    Event<> e;
    std::vector<int> calls;
    EventToken last = 0;
    e.Subscribe([&] {
        calls.push_back(1);
        e.Unsubscribe(last);
        e.Subscribe([&] { calls.push_back(3); });
    });
    last = e.Subscribe([&] { calls.push_back(2); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    // The outer callback and one newcomer from each of the two raises; the second attempt to
    // unsubscribe the old token changes nothing.
    EXPECT_EQ(e.SubscriberCount(), 3);
}

TEST(Event, ClearingDuringARaiseSkipsTheRestAndKeepsLaterSubscriptions) {
    Event<> e;
    std::vector<int> calls;
    e.Subscribe([&] {
        calls.push_back(1);
        // Clear removes the running callback as well, so the only entry afterwards is the one
        // subscribed on the next line, and the second raise calls just that.
        e.Clear();
        e.Subscribe([&] { calls.push_back(3); });
    });
    e.Subscribe([&] { calls.push_back(2); });
    e.Raise();
    EXPECT_EQ(e.SubscriberCount(), 1);
    e.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace hb::test
namespace hb::test {
namespace {

class Subscriber : public Component {
public:
    int heard = 0;
    void Heard(int v) { heard += v; }
};

class EventSubscriberTest : public EngineFixture {};

TEST_F(EventSubscriberTest, ADestroyedSubscriberIsDroppedAtTheNextRaiseUncalled) {
    Event<int> e;
    auto& gone = Create("Gone").AddComponent<Subscriber>();
    auto& stays = Create("Stays").AddComponent<Subscriber>();
    e.Subscribe(&gone, &Subscriber::Heard);
    e.Subscribe(&stays, &Subscriber::Heard);
    engine.DestroyImmediately(&gone.Owner());  // without unsubscribing
    // The dead entry is still counted, as destruction does not tell the event; the raise below
    // finds it and drops it.
    EXPECT_EQ(e.SubscriberCount(), 2);
    e.Raise(5);
    EXPECT_EQ(stays.heard, 5);
    EXPECT_EQ(e.SubscriberCount(), 1);
    e.Unsubscribe(&stays, &Subscriber::Heard);
    EXPECT_FALSE(e.HasSubscribers());
}

TEST_F(EventSubscriberTest, ASubscriberDestroyedByAnEarlierCallbackIsSkipped) {
    Event<int> e;
    auto& victim = Create("Victim").AddComponent<Subscriber>();
    e.Subscribe([&](int) { engine.DestroyImmediately(&victim.Owner()); });
    e.Subscribe(&victim, &Subscriber::Heard);
    e.Raise(1);
    // The victim's entry died in the middle of the raise and was removed by that same raise,
    // leaving the lambda.
    EXPECT_EQ(e.SubscriberCount(), 1);
}

// The usual pattern: a component unsubscribes in its own destruction step. Liveness ends
// before that step runs, so the pair must still match then, or the entry would linger.
class SelfUnsubscriber : public Component {
public:
    Event<int>* event = nullptr;
    void Heard(int) {}
    void OnDestroy() override { event->Unsubscribe(this, &SelfUnsubscriber::Heard); }
};

TEST_F(EventSubscriberTest, UnsubscribingInTheDestructionStepRemovesTheEntryAtOnce) {
    Event<int> e;
    auto& s = Create("Leaving").AddComponent<SelfUnsubscriber>();
    s.event = &e;
    e.Subscribe(&s, &SelfUnsubscriber::Heard);
    // Destroy is carried out by the step that follows. The event is never raised here, so an empty
    // event can only come from the unsubscribe call in OnDestroy.
    engine.Destroy(&s.Owner());
    Step();
    EXPECT_FALSE(e.HasSubscribers());
}

TEST_F(EventSubscriberTest, SubscribingAgainToAWarmEventAllocatesNothing) {
    Event<int> e;
    auto& s = Create("Tracker").AddComponent<Subscriber>();
    // The same pair may be subscribed several times and each entry is called: 50 rounds of 4
    // entries raised with 1 make the 200 expected below.
    for (int i = 0; i < 4; ++i) e.Subscribe(&s, &Subscriber::Heard);
    for (int i = 0; i < 4; ++i) e.Unsubscribe(&s, &Subscriber::Heard);
    AllocationCounter counter;
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 4; ++i) e.Subscribe(&s, &Subscriber::Heard);
        e.Raise(1);
        for (int i = 0; i < 4; ++i) e.Unsubscribe(&s, &Subscriber::Heard);
    }
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(s.heard, 200);
    EXPECT_FALSE(e.HasSubscribers());
}

// A pooled enemy's event may meet more trackers than it ever had; the blocks other events
// of its kind gave back serve it, whether they were unsubscribed or their event has gone.
TEST_F(EventSubscriberTest, AnEventMeetingANewHighTakesBlocksOtherEventsGaveBack) {
    auto& s = Create("Tracker").AddComponent<Subscriber>();
    constexpr int k_Many = 40;
    Event<int> first;
    {
        Event<int> gone;
        // This event holds its 40 entries while first takes 40 more, so 80 separate blocks exist.
        // Half come back through unsubscribing and half when this event leaves its scope, just
        // enough for the 2 * 40 that fresh needs.
        for (int i = 0; i < k_Many; ++i) gone.Subscribe(&s, &Subscriber::Heard);
        for (int i = 0; i < k_Many; ++i) first.Subscribe(&s, &Subscriber::Heard);
        for (int i = 0; i < k_Many; ++i) first.Unsubscribe(&s, &Subscriber::Heard);
    }
    Event<int> fresh;
    AllocationCounter counter;
    for (int i = 0; i < 2 * k_Many; ++i) fresh.Subscribe(&s, &Subscriber::Heard);
    fresh.Raise(1);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(s.heard, 2 * k_Many);
    EXPECT_EQ(fresh.SubscriberCount(), 2 * k_Many);
}

TEST_F(EventSubscriberTest, AWarmRaiseAllocatesNothing) {
    Event<int> e;
    std::vector<Subscriber*> subscribers;
    for (int i = 0; i < 8; ++i) {
        auto& s = Create("S" + std::to_string(i)).AddComponent<Subscriber>();
        e.Subscribe(&s, &Subscriber::Heard);
        subscribers.push_back(&s);
    }
    int lambdaHeard = 0;
    e.Subscribe([&lambdaHeard](int v) { lambdaHeard += v; });
    e.Raise(1);
    // Counting starts after one raise, and the subscribers and their names were built earlier, so
    // just the 100 raises below are measured; with the warm-up each listener hears 101.
    AllocationCounter counter;
    for (int i = 0; i < 100; ++i) e.Raise(1);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(subscribers.front()->heard, 101);
    EXPECT_EQ(lambdaHeard, 101);
}

}  // namespace
}  // namespace hb::test
