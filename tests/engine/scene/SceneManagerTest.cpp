/*
 * Checks how the scene manager replaces the active scene: at the end of a frame, at once, or after
 * a background preparation. A load has two parts, a Prepare that may run on a worker thread and a
 * Build that fills the new scene, and the old scene stays until the build has succeeded. The tests
 * register small scenes as functions or install a counting catalogue, request a load, step the
 * engine and then look at the active scene, the log and the counters. Background tests must let
 * the worker finish and then step, because the switch happens inside a frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "tests/support/EngineFixture.h"
#include "tests/support/Trace.h"

namespace hb::test {
namespace {

// Shared by a test and the sources it causes to be opened. Prepares is atomic because the worker
// adds to it, while builds is a plain int and relies on Build staying off that thread.
struct PreparationCounts {
    std::atomic<int> prepares{0};  // counted on the loading thread
    int builds = 0;
    std::chrono::milliseconds preparation{0};  // how long a preparation takes
};

// Scenes whose preparation is counted and can fail, as content files can.
class CountingCatalogue final : public SceneCatalogue {
public:
    explicit CountingCatalogue(PreparationCounts& counts) : m_Counts(counts) {}
    [[nodiscard]] std::vector<std::string> SceneNames() const override { return {"Counted", "Unreadable"}; }
    // The index is the name's place in SceneNames, counted from 0, and -1 stands for an unknown
    // name. The two lists must be kept in step.
    [[nodiscard]] int BuildIndexOf(const std::string& name) const override {
        return name == "Counted" ? 0 : name == "Unreadable" ? 1 : -1;
    }
    // Gives each load its own source. An unreadable scene still opens, so its failure comes later,
    // from Prepare.
    [[nodiscard]] std::unique_ptr<SceneSource> Open(const std::string& name) const override {
        return std::make_unique<Source>(m_Counts, name == "Unreadable");
    }

private:
    class Source final : public SceneSource {
    public:
        Source(PreparationCounts& counts, bool unreadable)
            : m_Counts(counts), m_Unreadable(unreadable), m_Preparation(counts.preparation) {}
        // A false return means the scene cannot be built, and the error text becomes the reason in
        // the log. Progress is set to 1 on success alone.
        bool Prepare(std::atomic<float>& progress, std::string& error) override {
            ++m_Counts.prepares;
            std::this_thread::sleep_for(m_Preparation);
            if (m_Unreadable) {
                error = "the file cannot be read";
                return false;
            }
            progress = 1.0f;
            return true;
        }
        void Build(Scene& scene) override {
            ++m_Counts.builds;
            scene.CreateObject("counted-root");
        }

    private:
        PreparationCounts& m_Counts;
        bool m_Unreadable;
        std::chrono::milliseconds m_Preparation;  // a copy: the worker may outlive a failed test's counts
    };

    PreparationCounts& m_Counts;
};

class SceneManagerTest : public EngineFixture {
protected:
    SceneManagerTest() {
        engine.Scenes().RegisterScene("Alpha", [](Scene& s) { s.CreateObject("alpha-root"); });
        engine.Scenes().RegisterScene("Beta", [](Scene& s) {
            s.CreateObject("beta-root");
            s.CreateObject("beta-other");
        });
        // Creates an object before it throws, so the manager has a half-built scene to discard.
        engine.Scenes().RegisterScene("Broken", [](Scene& s) {
            s.CreateObject("half");
            throw std::runtime_error("bad content");
        });
    }
    SceneManager& scenes() { return engine.Scenes(); }
    TraceLog trace;
};

// LoadScene accepts the request and leaves the active scene alone until the frame ends. Alpha's
// build index is 1 because the fixture's Empty scene was registered ahead of it.
TEST_F(SceneManagerTest, LoadSwitchesAtTheEndOfTheFrame) {
    ASSERT_TRUE(scenes().LoadScene("Alpha"));
    EXPECT_EQ(scenes().ActiveSceneName(), "Empty");
    Step();
    EXPECT_EQ(scenes().ActiveSceneName(), "Alpha");
    EXPECT_EQ(scenes().ActiveSceneBuildIndex(), 1);
    EXPECT_NE(ActiveScene().Find("alpha-root"), nullptr);
}

// A refused name is reported at the call, by false or a null operation, and queues nothing. The
// step afterwards would reveal a switch that had been queued anyway.
TEST_F(SceneManagerTest, UnknownOrUnsafeNamesAreRefusedAndNothingChanges) {
    auto& keep = Create("keep");
    Ref<SceneObject> ref(&keep);
    EXPECT_FALSE(scenes().LoadScene("Nowhere"));
    EXPECT_FALSE(scenes().LoadScene("../secrets"));
    EXPECT_EQ(scenes().LoadSceneAsync("Nowhere"), nullptr);
    Step();
    EXPECT_EQ(scenes().ActiveSceneName(), "Empty");
    EXPECT_TRUE(ref);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[SCENE] Cannot load scene 'Nowhere': no scene of that name"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[SCENE] Cannot load scene '../secrets'"));
}

// The name is known, so the request itself succeeds. The exception comes while the scene is built
// in the frame, and is logged with its message instead of ending the current scene.
TEST_F(SceneManagerTest, FailedBuildLeavesTheCurrentSceneWhole) {
    auto& keep = Create("keep");
    Ref<SceneObject> ref(&keep);
    ASSERT_TRUE(scenes().LoadScene("Broken"));
    Step();
    EXPECT_EQ(scenes().ActiveSceneName(), "Empty");
    EXPECT_TRUE(ref);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[SCENE] Cannot load scene 'Broken': bad content"));
}

// Asking to keep a child keeps its whole root hierarchy, since a child cannot change scene without
// its parent. The trace holds no disable or second enable, so the move does not disturb running
// components.
TEST_F(SceneManagerTest, ObjectsKeptAcrossScenesSurviveAndOthersGo) {
    auto& kept = Create("kept");
    auto& child = Create("child", &kept);
    auto& gone = Create("gone");
    AddTracer(child, trace, "c");
    engine.KeepAcrossScenes(child);  // moves its root
    Ref<SceneObject> keptRef(&kept), goneRef(&gone);
    scenes().LoadSceneImmediately("Alpha");
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(kept.GetScene(), &scenes().KeptScene());
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"c:create", "c:enable"}));
    EXPECT_EQ(engine.FindComponents<Tracer>().size(), 1u);
}

// Progress stops at 0.9 when preparation is over, and the last tenth stands for the switch. While
// activation is disallowed the operation stays there for as many frames as it takes, and the first
// step after allowing it completes the load.
TEST_F(SceneManagerTest, BackgroundLoadReportsProgressAndSwitches) {
    auto op = scenes().LoadSceneAsync("Beta");
    ASSERT_NE(op, nullptr);
    EXPECT_LT(op->Progress(), 1.0f);
    op->allowSceneActivation = false;
    // The preparation runs on a worker thread; each frame waits for it to be over.
    for (int i = 0; i < 2000 && op->Progress() < 0.9f; ++i) {
        engine.Scenes().WaitForBackgroundWork();
        Step();
    }
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    Step(3);
    EXPECT_EQ(scenes().ActiveSceneName(), "Empty");  // held back
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(scenes().ActiveSceneName(), "Beta");
    EXPECT_EQ(ActiveScene().Roots().size(), 2u);
}

// Ten steps of 0.1 give 1.0. The switch comes at the end of the next frame, after that frame's
// time was added, so the reading is exactly 0 and not 0.1.
TEST_F(SceneManagerTest, SceneLoadResetsTimeSinceLoad) {
    Step(10, 0.1f);
    EXPECT_NEAR(Time::TimeSinceSceneLoad(), 1.0f, 1e-4f);
    scenes().LoadScene("Alpha");
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::TimeSinceSceneLoad(), 0.0f);
}

// A second request for a scene still loading gets the same operation back, so both callers wait on
// one build and one switch.
TEST_F(SceneManagerTest, TwoBackgroundLoadsOfOneSceneBuildAndSwitchOnce) {
    int builds = 0;
    scenes().RegisterScene("Counted", [&builds](Scene& s) {
        ++builds;
        s.CreateObject("counted-root");
    });
    int switches = 0;
    scenes().sceneLoaded.Subscribe([&switches](Scene&) { ++switches; });
    auto first = scenes().LoadSceneAsync("Counted");
    auto second = scenes().LoadSceneAsync("Counted");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first);
    for (int i = 0; i < 2000 && !first->IsDone(); ++i) {
        engine.Scenes().WaitForBackgroundWork();
        Step();
    }
    // Further frames give a duplicate switch the chance to show itself before the counts are
    // checked.
    Step(3);
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(scenes().ActiveSceneName(), "Counted");
    // Once it is done, a new request is a new load.
    auto third = scenes().LoadSceneAsync("Counted");
    EXPECT_NE(third, first);
}

// A scripted headless run must land in the same frame however slow the machine's reading is.
TEST_F(SceneManagerTest, WaitingForBackgroundLoadsSwitchesInTheFrameAfterTheRequest) {
    PreparationCounts counts;
    // Far longer than a frame takes, so the single step below can finish the load only by waiting
    // for the worker.
    counts.preparation = std::chrono::milliseconds(200);
    scenes().SetCatalogue(std::make_unique<CountingCatalogue>(counts));
    scenes().SetWaitForBackgroundLoads(true);
    auto op = scenes().LoadSceneAsync("Counted");
    ASSERT_NE(op, nullptr);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(scenes().ActiveSceneName(), "Counted");
    EXPECT_EQ(counts.builds, 1);
}

// Start-up reads the first scene on a worker while the window opens, then builds it at once.
TEST_F(SceneManagerTest, ImmediateLoadFinishesABackgroundLoadOfTheSameScene) {
    PreparationCounts counts;
    scenes().SetCatalogue(std::make_unique<CountingCatalogue>(counts));
    int switches = 0;
    scenes().sceneLoaded.Subscribe([&switches](Scene&) { ++switches; });
    auto op = scenes().LoadSceneAsync("Counted");
    ASSERT_NE(op, nullptr);

    ASSERT_TRUE(scenes().LoadSceneImmediately("Counted"));
    EXPECT_EQ(scenes().ActiveSceneName(), "Counted");
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    Step(3);
    EXPECT_EQ(counts.prepares.load(), 1);
    EXPECT_EQ(counts.builds, 1);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(ActiveScene().Roots().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Both requests share one failed preparation, and Build is not called after it. The immediate call
// returns false, the operation ends as failed, and the current scene keeps its objects.
TEST_F(SceneManagerTest, ImmediateLoadReportsAFailedBackgroundPreparationOnce) {
    PreparationCounts counts;
    scenes().SetCatalogue(std::make_unique<CountingCatalogue>(counts));
    auto& keep = Create("keep");
    Ref<SceneObject> ref(&keep);
    auto op = scenes().LoadSceneAsync("Unreadable");
    ASSERT_NE(op, nullptr);

    EXPECT_FALSE(scenes().LoadSceneImmediately("Unreadable"));
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    Step(3);
    EXPECT_EQ(scenes().ActiveSceneName(), "Empty");
    EXPECT_TRUE(ref);
    EXPECT_EQ(counts.prepares.load(), 1);
    EXPECT_EQ(counts.builds, 0);
    // Compares the full list of errors, so a second report of the same failure from the later
    // frames would fail here.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"[SCENE] Cannot load scene 'Unreadable': the file cannot be read"});
}

}  // namespace
}  // namespace hb::test
