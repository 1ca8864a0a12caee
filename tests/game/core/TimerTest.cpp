/*
 * Drives timers first by hand, with tick lengths chosen per test, and then through a component
 * stepped by engine frames. A plain timer answers true when it has fired, and the component drops
 * it on firing; a repeating timer answers false and stays. Progress lives in the timer object
 * itself, so the component tests hold a shared pointer and read it after a pause, a stop or a
 * drop.
 */
#include "game/core/Timer.h"

#include <gtest/gtest.h>

#include "game/core/TimedBehaviour.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// One row of the table. Ticks and answers are paired by index and must have equal length, because
// the loop runs over ticks and reads answers without a bounds check.
struct TimerCase {
    const char* name;
    float period;
    std::vector<float> ticks;
    std::vector<bool> answers;
};

std::ostream& operator<<(std::ostream& out, const TimerCase& c) { return out << c.name; }

class PlainTimerCases : public ::testing::TestWithParam<TimerCase> {};

TEST_P(PlainTimerCases, FiresWhenTheAccumulatedTimeReachesThePeriod) {
    const auto& c = GetParam();
    int fired = 0;
    Timer timer(c.period, [&] { ++fired; });
    int expectedFires = 0;
    for (size_t i = 0; i < c.ticks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(timer.Tick(c.ticks[i]), c.answers[i]);
        expectedFires += c.answers[i] ? 1 : 0;
        EXPECT_EQ(fired, expectedFires);
        EXPECT_LE(timer.normalizedProgress(), 1.0f);
    }
}

// Periods of zero or less behave as 0.1, so 0.05 + 0.05 fires on the second tick. In the last row
// 3.5 passes the period once, and a tick of 0 fires again because the accumulated time is kept.
INSTANTIATE_TEST_SUITE_P(Timer, PlainTimerCases,
                         ::testing::Values(TimerCase{"ZeroPeriodIsATenthOfASecond", 0.0f, {0.05f, 0.05f}, {false, true}},
                                           TimerCase{"NegativePeriodIsATenthOfASecond", -3.0f, {0.09f, 0.01f}, {false, true}},
                                           TimerCase{"ReachingThePeriodExactlyFires", 1.0f, {0.5f, 0.5f}, {false, true}},
                                           TimerCase{"FiresAgainWithoutAReset", 1.0f, {3.5f, 0.0f}, {true, true}}),
                         CaseName());

TEST(RepeatingTimer, FiresEveryTickOfAShortPeriodAndDropsOvershoot) {
    int fired = 0;
    RepeatingTimer timer(0.1f, [&] { ++fired; });
    for (int i = 0; i < 3; ++i) {
        // A tick of 0.25 spans two periods of 0.1 yet fires once, and the rest is discarded, so
        // progress is back at 0.
        EXPECT_FALSE(timer.Tick(0.25f));
        EXPECT_EQ(fired, i + 1);
        EXPECT_EQ(timer.normalizedProgress(), 0.0f);
    }
}

TEST(Timer, SetTimeKeepsAccumulatedTime) {
    Timer timer(1.0f, [] {});
    timer.Tick(0.5f);
    timer.SetTime(-1.0f);
    EXPECT_FLOAT_EQ(timer.normalizedProgress(), 1.0f);  // 0.5 over 0.1, clamped
    // 0.5 over 2 is 0.25, which shows that the raw time was kept and not the clamped progress.
    timer.SetTime(2.0f);
    EXPECT_FLOAT_EQ(timer.normalizedProgress(), 0.25f);
}

class Ticker : public TimedBehaviour {
public:
    using TimedBehaviour::PauseTimer;
    using TimedBehaviour::StartTimer;
    using TimedBehaviour::StopTimer;
    size_t Active() const { return m_ActiveTimers.size(); }
};

class TimedBehaviourTest : public EngineFixture {
protected:
    Ticker& ticker = Create("ticker").AddComponent<Ticker>();
};

TEST_F(TimedBehaviourTest, OneShotTimerIsDroppedAfterFiringAndRepeatingStays) {
    int once = 0, again = 0;
    ticker.StartTimer(std::make_shared<Timer>(0.05f, [&] { ++once; }));
    ticker.StartTimer(std::make_shared<RepeatingTimer>(0.02f, [&] { ++again; }));
    // The one-shot passes 0.05 on the third step, at 0.06, and must not fire on the two steps
    // left.
    Step(5, 0.02f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(again, 5);
    EXPECT_EQ(ticker.Active(), 1u);
}

TEST_F(TimedBehaviourTest, StartingTwiceWarnsAndKeepsOneEntry) {
    auto timer = std::make_shared<Timer>(1.0f, [] {});
    ticker.StartTimer(timer);
    ticker.StartTimer(timer);
    EXPECT_EQ(ticker.Active(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Timer already exists!"));
}

TEST_F(TimedBehaviourTest, PauseKeepsProgressAndStopResetsIt) {
    int fired = 0;
    auto timer = std::make_shared<Timer>(1.0f, [&] { ++fired; });
    ticker.StartTimer(timer);
    Step(1, 0.5f);
    ticker.PauseTimer(timer);
    // Time passing while paused must not count, so progress is still 0.5 afterwards.
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(timer->normalizedProgress(), 0.5f);
    ticker.StartTimer(timer);
    ticker.StopTimer(timer);
    EXPECT_EQ(timer->normalizedProgress(), 0.0f);
    EXPECT_EQ(ticker.Active(), 0u);

    // Paused, then started again: the kept half period is all that is left to run.
    ticker.StartTimer(timer);
    Step(1, 0.5f);
    ticker.PauseTimer(timer);
    ticker.StartTimer(timer);
    Step(1, 0.5f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(ticker.Active(), 0u);
    EXPECT_EQ(timer->normalizedProgress(), 0.0f);  // reset as it was dropped
    // Stopped, then started again: a full period from 0.
    ticker.StartTimer(timer);
    Step(1, 0.5f);
    ticker.StopTimer(timer);
    ticker.StartTimer(timer);
    // Had the stop kept the first half, this step would complete the period and fire.
    Step(1, 0.5f);
    EXPECT_EQ(fired, 1);
    Step(1, 0.5f);
    EXPECT_EQ(fired, 2);
}

}  // namespace
}  // namespace hb::test
