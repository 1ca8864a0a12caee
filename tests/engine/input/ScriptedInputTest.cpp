#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/Errors.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

class ScriptedInputTest : public EngineFixture {
protected:
    ScriptedInputTest() {
        auto backend = std::make_unique<ScriptedInputBackend>(&engine);
        script = backend.get();
        InstallInput(engine, std::move(backend));
    }
    // The first frame (1-based) in which `key` went down.
    int FrameOfKeyDown(Key key, int frames, float delta) {
        for (int f = 1; f <= frames; ++f) {
            Step(1, delta);
            if (Input::GetKeyDown(key)) return f;
        }
        return -1;
    }
    ScriptedInputBackend* script = nullptr;
};

TEST_F(ScriptedInputTest, TimedEventsFireInTheFirstFrameThatReachesTheirTime) {
    struct Case {
        const char* json;
        float delta;
        int frame;
    };
    const Case cases[] = {
        {R"([{"time": 0, "key": "K"}])", 0.02f, 1},
        {R"([{"time": 0.1, "key": "K"}])", 0.02f, 5},
        {R"([{"time": 0.11, "key": "K"}])", 0.02f, 6},
        {R"([{"time": 1.0, "key": "K"}])", 0.25f, 4},
        {R"([{"frame": 7, "key": "K"}])", 0.5f, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto backend = std::make_unique<ScriptedInputBackend>(&engine);
        backend->Load(nlohmann::json::parse(c.json));
        InstallInput(engine, std::move(backend));
        EXPECT_EQ(FrameOfKeyDown(Key::K, 12, c.delta), c.frame);
    }
}

TEST_F(ScriptedInputTest, TheClockIsUnscaledSoAPausedGameStillPlaysTheScript) {
    Time::SetTimeScale(0);
    script->Load(nlohmann::json::parse(R"({"events": [{"time": 0.06, "keyDown": "P"}]})"));
    EXPECT_EQ(FrameOfKeyDown(Key::P, 5, 0.02f), 3);
    EXPECT_TRUE(script->Finished());
    Time::SetTimeScale(1);
}

TEST_F(ScriptedInputTest, EventsDueTogetherFireInFileOrder) {
    script->Load(nlohmann::json::parse(R"([{"time": 0.04, "keyUp": "W"}, {"time": 0.02, "keyDown": "W"},
                                           {"frame": 2, "keyDown": "W"}])"));
    Step();
    EXPECT_TRUE(Input::GetKey(Key::W));
    Step();
    // keyUp then keyDown in frame 2: released and held again.
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::W));
}

TEST_F(ScriptedInputTest, AFaultyScriptIsRefusedWithTheEventAndTheProblem) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"([{"key": "A"}])", "Scripted input event 0: needs a \"time\" or a \"frame\""},
        {R"([{"time": 1}])", "Scripted input event 0: has no action"},
        {R"([{"time": 0, "key": "A"}, {"time": 1, "key": "Hyper"}])", "Scripted input event 1: unknown key name \"Hyper\""},
        {R"([{"time": 1, "mouseMove": [1]}])", "Scripted input event 0: \"mouseMove\" needs [x, y] in pixels"},
        {R"([{"time": 1, "touch": 0, "phase": "wiggle", "position": [0, 0]}])", "Scripted input event 0: \"phase\" is one of"},
        {R"([{"time": -1, "key": "A"}])", "Scripted input event 0: \"time\" is seconds, 0 or more"},
        {R"({"steps": []})", "Scripted input: expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        ScriptedInputBackend backend;
        try {
            backend.Load(nlohmann::json::parse(c.json));
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
        EXPECT_TRUE(backend.Finished()) << "nothing of a refused script is kept";
    }
}

TEST_F(ScriptedInputTest, TypedTextArrivesForOneFrame) {
    script->Load(nlohmann::json::parse(R"([{"frame": 2, "text": "héllo"}])"));
    Step();
    EXPECT_EQ(Input::InputString(), "");
    Step();
    EXPECT_EQ(Input::InputString(), "héllo");
    Step();
    EXPECT_EQ(Input::InputString(), "");
}

}  // namespace
}  // namespace hb::test
