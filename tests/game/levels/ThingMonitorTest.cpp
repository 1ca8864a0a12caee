// The checkpoint monitor: labels, the level clock and its two events.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "game/levels/Thing.h"
#include "game/levels/ThingMonitor.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// Tests the checkpoint monitor in two parts: the text of the clock as a plain function, and the
// running component. For the second part, the fixture puts checkpoints and stars into shared sets,
// builds a monitor that watches them and records its two events in one list, in the order they
// come. Tests take a thing by switching its object off, step the frames and then read the labels.
// Checkpoints are added before the first frame, because an empty set counts as a finished course.
struct ClockCase {
    const char* name;
    int32_t secondsLeft;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const ClockCase& c) { return out << c.name; }

class ClockTextTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTextTest, ReadsMinutesAndSecondsWithATrailingBlank) {
    EXPECT_EQ(ThingMonitor::FormatTimeLeft(GetParam().secondsLeft), GetParam().text);
}

// 95 splits into 1 minute and 35 seconds. For -1, integer division and remainder round towards
// zero and give 0 and -1, so the sign stays with the seconds.
INSTANTIATE_TEST_SUITE_P(Clock, ClockTextTest,
                         ::testing::Values(ClockCase{"NinetyFive", 95, "1m 35s "}, ClockCase{"FiftyNine", 59, "0m 59s "},
                                           ClockCase{"Zero", 0, "0m 0s "}, ClockCase{"TenMinutes", 600, "10m 0s "},
                                           ClockCase{"PastZero", -1, "0m -1s "}),
                         CaseName());

class ThingMonitorTest : public EngineFixture {
protected:
    ThingMonitorTest() {
        SceneObject& hud = Create("Hud");
        checkpointsText = &hud.CreateChild("Checkpoints").AddComponent<TextLabel>();
        starsText = &hud.CreateChild("Stars").AddComponent<TextLabel>();
        timeText = &hud.CreateChild("Time").AddComponent<TextLabel>();
        // A marker that the monitor would not write itself, so a test can tell whether the clock
        // label has been touched.
        timeText->text = "authored";
    }
    Thing& AddCheckpoint() {
        SceneObject& o = Create("Checkpoint");
        // The set is assigned while the object is off, because a checkpoint enters its set when it
        // is switched on.
        o.SetActive(false);
        auto& thing = o.AddComponent<Thing>();
        thing.RuntimeSet = &checkpoints;
        o.SetActive(true);
        return thing;
    }
    Star& AddStar() {
        SceneObject& o = Create("Star");
        o.SetActive(false);
        auto& star = o.AddComponent<Star>();
        star.RuntimeSet = &stars;
        o.SetActive(true);
        return star;
    }
    ThingMonitor& MakeMonitor(int32_t levelTime = 60) {
        SceneObject& o = Create("Monitor");
        o.SetActive(false);
        auto& m = o.AddComponent<ThingMonitor>();
        m.Set = &checkpoints;
        m.StarSet = &stars;
        m.CheckpointsText = checkpointsText;
        m.StarsText = starsText;
        m.TimeText = timeText;
        m.levelTime = levelTime;
        // The listeners are attached before the monitor is switched on, so an event on its first
        // frame is caught too.
        m.AllDead.AddAction([this] { events.push_back("AllDead"); });
        m.timeCompleted.AddAction([this] { events.push_back("timeCompleted"); });
        o.SetActive(true);
        return m;
    }
    // Whole seconds of game time at 50 frames a second.
    void Seconds(int n) { Step(n * 50); }
    // Steps until the clock has ticked once more (a tick comes a second after the last,
    // a frame later or so).
    void NextTick(ThingMonitor& monitor) {
        const int32_t before = monitor.totalSeconds;
        // At most 60 frames, or 1.2 s: enough for one tick, and a clock that has stopped ends the
        // loop instead of hanging the test.
        for (int i = 0; i < 60 && monitor.totalSeconds == before; ++i) Step();
    }

    ThingRuntimeSet checkpoints;
    StarsRuntimeSet stars;
    TextLabel* checkpointsText = nullptr;
    TextLabel* starsText = nullptr;
    TextLabel* timeText = nullptr;
    std::vector<std::string> events;
};

TEST_F(ThingMonitorTest, ShowsWhatIsLeftAndFirstWritesTheClockAfterOneSecond) {
    AddCheckpoint();
    AddCheckpoint();
    AddStar();
    auto& monitor = MakeMonitor(95);
    Step();
    EXPECT_EQ(checkpointsText->text, "2");
    EXPECT_EQ(starsText->text, "1");
    // 46 frames have passed, or 0.92 s, so the first tick is still to come.
    Step(45);
    EXPECT_EQ(timeText->text, "authored");
    NextTick(monitor);
    // The first tick takes one second off before it writes: 95 - 1 = 94.
    EXPECT_EQ(timeText->text, "1m 34s ");
}

// With no checkpoint in the set nothing is left to pass, so the event comes without one being
// taken.
TEST_F(ThingMonitorTest, AnEmptyCourseIsWonOnTheFirstFrame) {
    MakeMonitor();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"AllDead"}));
}

TEST_F(ThingMonitorTest, PassingTheLastCheckpointRaisesAllDeadOnceAndTheClockRunsOutSilently) {
    Thing& only = AddCheckpoint();
    auto& monitor = MakeMonitor(3);
    Step();
    only.Owner().SetActive(false);
    Step(5);
    EXPECT_EQ(events, (std::vector<std::string>{"AllDead"}));
    // Four seconds outlast the level time of 3. The clock still runs down to zero after the win,
    // but the list must not gain "timeCompleted".
    Seconds(4);
    EXPECT_EQ(events, (std::vector<std::string>{"AllDead"}));
    EXPECT_TRUE(monitor.gameOver);
    EXPECT_EQ(timeText->text, "0m 0s ");
}

TEST_F(ThingMonitorTest, TheClockCountsDownToZeroAndRaisesTimeCompletedOnceOnTheLastTick) {
    Thing& left = AddCheckpoint();
    auto& monitor = MakeMonitor(60);
    std::vector<std::string> shown;
    for (int s = 1; s <= 60; ++s) {
        NextTick(monitor);
        shown.push_back(timeText->text);
        // The 60th tick is left out, as it is the one that raises the event.
        if (s < 60) {
            EXPECT_TRUE(events.empty()) << s;
        }
    }
    EXPECT_EQ(shown.front(), "0m 59s ");
    EXPECT_EQ(shown.back(), "0m 0s ");
    EXPECT_EQ(events, (std::vector<std::string>{"timeCompleted"}));
    EXPECT_TRUE(monitor.gameOver);
    // Nothing counts any more, and the checkpoint taken late wins nothing.
    Seconds(3);
    EXPECT_EQ(monitor.totalSeconds, 60);
    // The label still follows the set after the end and drops to 0, but no "AllDead" may follow
    // "timeCompleted".
    left.Owner().SetActive(false);
    Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"timeCompleted"}));
    EXPECT_EQ(checkpointsText->text, "0");
}

TEST_F(ThingMonitorTest, WhilePausedTheClockStandsStillAndResumesOnTheNextTick) {
    AddCheckpoint();
    auto& monitor = MakeMonitor(60);
    NextTick(monitor);
    NextTick(monitor);
    monitor.Pause();
    // Five seconds in the paused state must add no tick: 2 stay counted and 60 - 2 = 58 stays on
    // the label.
    Seconds(5);
    EXPECT_EQ(monitor.totalSeconds, 2);
    EXPECT_EQ(timeText->text, "0m 58s ");
    // The same call toggles, so the second one lets the clock run again.
    monitor.Pause();
    Seconds(1);
    // With the second before, this makes 55 frames or 1.1 s: time for one tick, not for two.
    Step(5);
    EXPECT_EQ(monitor.totalSeconds, 3);
    EXPECT_EQ(timeText->text, "0m 57s ");
}

TEST_F(ThingMonitorTest, ANonPositiveLevelTimeEndsTheClockOnTheFirstTick) {
    AddCheckpoint();
    auto& monitor = MakeMonitor(0);
    NextTick(monitor);
    EXPECT_EQ(events, (std::vector<std::string>{"timeCompleted"}));
    EXPECT_TRUE(monitor.gameOver);
    // The first tick counts 1 before the comparison, so 0 - 1 = -1 is shown. The end must
    // therefore also be noticed when zero has been passed, not just when it is met exactly.
    EXPECT_EQ(timeText->text, "0m -1s ");
    Seconds(2);
    EXPECT_EQ(monitor.totalSeconds, 1);
}

TEST_F(ThingMonitorTest, CollectingAStarLowersTheStarsLeft) {
    AddCheckpoint();
    Star& first = AddStar();
    AddStar();
    AddStar();
    MakeMonitor();
    Step();
    EXPECT_EQ(starsText->text, "3");
    // The star leaves its set when it is switched off, and the label shows what remains, not what
    // was collected.
    first.Owner().SetActive(false);
    Step();
    EXPECT_EQ(starsText->text, "2");
}

TEST_F(ThingMonitorTest, ACheckpointSwitchedBackOnCountsAgain) {
    Thing& gate = AddCheckpoint();
    AddCheckpoint();
    MakeMonitor();
    Step();
    gate.Owner().SetActive(false);
    Step();
    EXPECT_EQ(checkpointsText->text, "1");
    gate.Owner().SetActive(true);
    Step();
    EXPECT_EQ(checkpointsText->text, "2");
    // Coming back must add the gate once; a duplicate entry would give 3 here.
    EXPECT_EQ(checkpoints.Items.size(), 2u);
}

// The race monitor has no clock: after two seconds the time label still holds its marker, and
// "AllDead" has come once, without a "timeCompleted".
TEST_F(ThingMonitorTest, TheRaceMonitorWatchesCheckpointsOnly) {
    Thing& only = AddCheckpoint();
    SceneObject& o = Create("Race");
    o.SetActive(false);
    auto& race = o.AddComponent<ThingMonitorForRace>();
    race.Set = &checkpoints;
    race.CheckpointsText = checkpointsText;
    race.AllDead.AddAction([this] { events.push_back("AllDead"); });
    o.SetActive(true);
    Step();
    EXPECT_EQ(checkpointsText->text, "1");
    only.Owner().SetActive(false);
    Seconds(2);
    EXPECT_EQ(events, (std::vector<std::string>{"AllDead"}));
    EXPECT_EQ(timeText->text, "authored");
}

}  // namespace
}  // namespace hb::test
