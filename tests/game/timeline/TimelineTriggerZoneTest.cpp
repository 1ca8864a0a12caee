/*
 * Moves bodies in and out of a trigger box and checks when the zone starts its timeline and which
 * events it raises. The fixture ties zone, director and one chosen rider together and appends
 * "play" and "finish" to a shared trace, so a test can compare the order and number of events at
 * once. Entries take effect through physics steps, and further steps let the one-second timeline
 * run out. The cases cover repeated entries, other bodies, a zone with no director, waiting for
 * another cutscene, and skipping.
 */
#include "engine/base/Transform.h"
#include "game/timeline/TimelineTriggerZone.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace hb::test {
namespace {

class TriggerZoneTest : public PhysicsFixture {
protected:
    TriggerZoneTest() {
        BoxShape& box = StaticBox("Zone", {0, 0, 0}, {2, 2, 2});
        box.SetTrigger(true);
        zone = &box.Owner().AddComponent<TimelineTriggerZone>();
        director = &Create("Cutscene").AddComponent<TimelineDirector>();
        director->fixedDuration = 1;
        zone->director = director;
        rider = &Visitor("Rider");
        zone->triggeringObject = &rider->Owner();
        zone->OnDirectorPlay.AddAction([this] { trace.push_back("play"); });
        zone->OnDirectorFinish.AddAction([this] { trace.push_back("finish"); });
    }
    // Starts at x = 10, well outside the box. A kinematic body is not moved by gravity or
    // contacts, so it stays where Enter and Leave put it.
    PhysicsBody& Visitor(const std::string& name) {
        PhysicsBody& body = Ball(name, {10, 0, 0}, 0.3f);
        body.SetKinematic(true);
        return body;
    }
    void Enter(PhysicsBody& body) {
        body.GetTransform().SetPosition({0, 0, 0});
        // Setting the position raises no event by itself; the steps let the physics notice the
        // overlap.
        Step(3);
    }
    void Leave(PhysicsBody& body) {
        body.GetTransform().SetPosition({10, 0, 0});
        Step(3);
    }

    TimelineTriggerZone* zone = nullptr;
    TimelineDirector* director = nullptr;
    PhysicsBody* rider = nullptr;
};

TEST_F(TriggerZoneTest, AOnceZoneStartsItsTimelineOnlyOnTheFirstEntry) {
    Enter(*rider);
    EXPECT_EQ(trace, (std::vector<std::string>{"play"}));
    EXPECT_EQ(director->State(), TimelineState::Playing);
    Step(60);
    EXPECT_EQ(trace, (std::vector<std::string>{"play", "finish"}));
    EXPECT_EQ(director->State(), TimelineState::Stopped);
    Leave(*rider);
    Enter(*rider);
    Step(60);
    EXPECT_EQ(trace, (std::vector<std::string>{"play", "finish"}));
    EXPECT_EQ(director->State(), TimelineState::Stopped);
    EXPECT_TRUE(zone->AlreadyTriggered());
}

TEST_F(TriggerZoneTest, AnEverytimeZoneRestartsOnEachEntryAndFinishesEachTime) {
    zone->triggerType = TriggerType::Everytime;
    Enter(*rider);
    Leave(*rider);
    Enter(*rider);
    EXPECT_EQ(trace, (std::vector<std::string>{"play", "play"}));
    Step(60);
    // The second entry restarts the timeline before it has finished. Both finishes come at the
    // end, one for each entry, and none at the restart.
    EXPECT_EQ(trace, (std::vector<std::string>{"play", "play", "finish", "finish"}));
}

TEST_F(TriggerZoneTest, OtherBodiesDoNothing) {
    Enter(Visitor("Sheep"));
    Step(60);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(director->State(), TimelineState::Stopped);
    EXPECT_FALSE(zone->AlreadyTriggered());
}

TEST_F(TriggerZoneTest, AZoneWithoutADirectorSaysSoAndRaisesNothing) {
    zone->director = nullptr;
    Enter(*rider);
    Step(60);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TimelineTriggerZone on 'Zone' has no director to start."));
    // A failed start must not use up the zone's single go.
    EXPECT_FALSE(zone->AlreadyTriggered());
}

// A rider at the village gate while the intro still plays: the welcome waits for the
// intro's end instead of playing under it, and plays once.
TEST_F(TriggerZoneTest, AnEntryWhileTheAwaitedCutscenePlaysStartsWhenThatOneStops) {
    auto& intro = Create("Intro").AddComponent<TimelineDirector>();
    intro.fixedDuration = 0.5;
    zone->waitFor = &intro;
    intro.Play();
    Enter(*rider);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(zone->IsWaiting());
    EXPECT_EQ(director->State(), TimelineState::Stopped);
    // Leaving and entering again during the wait must neither cancel the pending start nor add a
    // second one.
    Leave(*rider);
    Enter(*rider);
    // Long enough for the half-second intro to end, but not for the one-second timeline that
    // follows, which is why it is still playing.
    Step(30);
    EXPECT_EQ(intro.State(), TimelineState::Stopped);
    EXPECT_EQ(trace, (std::vector<std::string>{"play"}));
    EXPECT_EQ(director->State(), TimelineState::Playing);
    EXPECT_FALSE(zone->IsWaiting());
    Step(60);
    EXPECT_EQ(trace, (std::vector<std::string>{"play", "finish"}));
}

TEST_F(TriggerZoneTest, ASkippedCutsceneFinishesAtOnceAndNotAgainLater) {
    Enter(*rider);
    ASSERT_EQ(director->State(), TimelineState::Playing);
    EXPECT_TRUE(director->Skip());
    EXPECT_EQ(director->State(), TimelineState::Stopped);
    // No step lies between Skip and this check, so the finish is raised within the call itself.
    EXPECT_EQ(trace, (std::vector<std::string>{"play", "finish"}));
    // These steps go past the moment when the timeline would have ended by itself, where a
    // leftover finish would show up.
    Step(90);
    EXPECT_EQ(trace, (std::vector<std::string>{"play", "finish"}));
}

}  // namespace
}  // namespace hb::test
