/*
 * Runs coroutines on a component and checks when each kind of wait lets them go on. A routine runs
 * inside StartRoutine up to its first wait, and is then resumed by the engine's frames, so tests
 * choose frame counts and lengths that just pass a wait. The routines write to a vector or flag
 * owned by the test, and the tests read it between steps.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// Routines need a component to start them. This one has no behaviour of its own, and its class
// name appears in the logged error.
class Host : public Component {};

// The coroutine holds out as a reference across its waits, so the vector must outlive the routine.
Routine Tick(std::vector<std::string>& out, float every, int times) {
    for (int i = 0; i < times; ++i) {
        co_await WaitSeconds{every};
        out.push_back("tick" + std::to_string(i));
    }
}

Routine Child(std::vector<std::string>& out) {
    out.push_back("child-start");
    co_await NextFrame{};
    out.push_back("child-end");
}

Routine Parent(std::vector<std::string>& out) {
    out.push_back("parent-start");
    co_await Child(out);
    out.push_back("parent-end");
}

class RoutineTest : public EngineFixture {
protected:
    Host& host = Create("host").AddComponent<Host>();
    std::vector<std::string> out;
};

// Five frames of 0.2 s reach 1.0 s, which gives tick0. Ten real seconds at scale 0 then add
// nothing, and five frames of 0.1 s at scale 2 add the 1.0 s for the second tick.
TEST_F(RoutineTest, WaitsFollowScaledTimeAndFreezeAtZeroScale) {
    host.StartRoutine(Tick(out, 1.0f, 3));
    Step(5, 0.2f);  // 1.0 s
    EXPECT_EQ(out, (std::vector<std::string>{"tick0"}));
    Time::SetTimeScale(0);
    Step(50, 0.2f);
    EXPECT_EQ(out.size(), 1u);
    Time::SetTimeScale(2);
    Step(5, 0.1f);  // 1.0 s of game time
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(RoutineTest, RealSecondsIgnoreTheTimeScale) {
    bool done = false;
    // The flag is a parameter rather than a capture: a coroutine keeps its parameters in its own
    // frame, while captures stay in the lambda object.
    auto r = [](bool& flag) -> Routine {
        co_await WaitRealSeconds{0.5f};
        flag = true;
    };
    Time::SetTimeScale(0);
    host.StartRoutine(r(done));
    Step(3, 0.2f);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndFirst) {
    host.StartRoutine(Parent(out));
    EXPECT_EQ(out, (std::vector<std::string>{"parent-start", "child-start"}));
    // One step resumes the child, and the parent goes on in the same frame without waiting for
    // another.
    Step();
    EXPECT_EQ(out, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
    auto handle = host.StartRoutine(Tick(out, 0.1f, 100));
    Step(2, 0.1f);
    EXPECT_EQ(out.size(), 2u);
    // Switching the owner off ends the routine for good. Activating it again does not resume it,
    // so the count stays at 2.
    host.Owner().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    host.Owner().SetActive(true);
    Step(5, 0.1f);
    EXPECT_EQ(out.size(), 2u);
    auto again = host.StartRoutine(Tick(out, 0.1f, 100));
    engine.Destroy(&host.Owner());
    Step(5, 0.1f);
    EXPECT_FALSE(again.IsRunning());
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(RoutineTest, HandleStopsOneRoutineAndRunAfterCallsOnce) {
    auto a = host.StartRoutine(Tick(out, 0.1f, 100));
    int calls = 0;
    host.RunAfter(0.3f, [&] { ++calls; });
    a.Stop();
    // Ten frames cover 1.0 s, well past the 0.3 s delay, so a repeating call would show as a count
    // above 1.
    Step(10, 0.1f);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, WaitUntilAndEndOfFrame) {
    bool gate = false;
    auto r = [](std::vector<std::string>& o, bool& g) -> Routine {
        co_await WaitUntil{[&g] { return g; }};
        o.push_back("open");
        co_await EndOfFrame{};
        o.push_back("end-of-frame");
    };
    host.StartRoutine(r(out, gate));
    Step(3);
    EXPECT_TRUE(out.empty());
    gate = true;
    // Both lines come from this one step: the condition lets the routine go on during the frame,
    // and the second wait ends with that same frame.
    Step();
    EXPECT_EQ(out, (std::vector<std::string>{"open", "end-of-frame"}));
}

TEST_F(RoutineTest, ExceptionInRoutineIsLogged) {
    auto r = []() -> Routine {
        // Waiting first makes the throw happen while the engine resumes the routine, not inside
        // StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    };
    host.StartRoutine(r());
    Step(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in routine of Host on 'host': routine broke"));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

}  // namespace
}  // namespace hb::test
