#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// Records each step it takes; the first time it runs a chosen step it installs a newcomer,
// as a facility does when it is first used from inside another system's step.
class RecordingSystem : public EngineSystem {
public:
    RecordingSystem(Engine& engine, std::vector<std::string>& trace, std::string label, bool installs)
        : m_Engine(engine), m_Trace(trace), m_Label(std::move(label)), m_Installs(installs) {}

    void OnFrameBegin() override { Record("begin"); }
    void OnFixedStep(float) override { Record("fixed"); }
    void OnFrameEnd() override { Record("end"); }

private:
    void Record(const char* step) {
        m_Trace.push_back(m_Label + ":" + step);
        if (m_Installs && std::string(step) == "fixed") {
            m_Installs = false;
            // Enough newcomers that the list must grow and move its storage.
            for (int i = 0; i < 64; ++i)
                m_Engine.AddSystem(std::make_unique<RecordingSystem>(m_Engine, m_Trace, "late" + std::to_string(i), false));
        }
    }

    Engine& m_Engine;
    std::vector<std::string>& m_Trace;
    std::string m_Label;
    bool m_Installs;
};

class EngineSystemsTest : public EngineFixture {};

TEST_F(EngineSystemsTest, ASystemInstalledDuringAStepJoinsFromTheNextWalk) {
    std::vector<std::string> trace;
    engine.AddSystem(std::make_unique<RecordingSystem>(engine, trace, "first", true));
    engine.AddSystem(std::make_unique<RecordingSystem>(engine, trace, "second", false));

    Step(1, 0.02f);  // one fixed step: "first" installs the newcomers inside it

    // The newcomers are not walked by the fixed step they were installed in (the old walk
    // held iterators into the list they grew, a use after free), but take the frame's end.
    const std::vector<std::string> expectedStart = {"first:begin", "second:begin", "first:fixed",
                                                    "second:fixed", "first:end", "second:end", "late0:end"};
    ASSERT_EQ(trace.size(), 6u + 64u);
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 7), expectedStart);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string("late0:fixed")), 0);
}

}  // namespace
}  // namespace hb::test
