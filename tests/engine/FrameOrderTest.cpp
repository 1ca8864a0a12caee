/*
 * Pins the order of a component's callbacks by having a Tracer write each one into a list that the
 * test compares and clears between phases. Tracer reaches the list through a global pointer, which
 * the fixture sets before the test and nulls after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

std::vector<std::string>* g_Trace = nullptr;

class Tracer : public Component {
public:
    std::string tagName = "t";

protected:
    void Note(const char* step) {
        if (g_Trace) g_Trace->push_back(tagName + ":" + step);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

class FrameOrderTest : public EngineFixture {
protected:
    FrameOrderTest() { g_Trace = &trace; }
    // The trace member dies before the EngineFixture base, so the pointer is cleared first; a
    // callback that comes during the base's teardown then writes nothing.
    ~FrameOrderTest() override { g_Trace = nullptr; }
    std::vector<std::string> trace;
};

TEST_F(FrameOrderTest, LifecycleRunsInOrder) {
    auto& obj = Create();
    obj.AddComponent<Tracer>();
    EXPECT_EQ(trace, (std::vector<std::string>{"t:create", "t:enable"}));
    trace.clear();
    Step(1, 0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"t:start", "t:physics", "t:frame", "t:late"}));
    trace.clear();
    // Destroy disables at once but leaves OnDestroy for the next step, in which no frame callbacks
    // run.
    engine.Destroy(&obj);
    EXPECT_EQ(trace, (std::vector<std::string>{"t:disable"}));
    EXPECT_TRUE(obj.IsAlive());
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"t:disable", "t:destroy"}));
}

}  // namespace
}  // namespace hb::test
