/*
 * Feeds scripted touches and mouse events through the engine's input system and checks which
 * gestures InputController raises. The fixture puts a scripted backend in place before a
 * controller exists; Make then adds the controller and notes the name of a raised event in `seen`.
 * A test loads events by frame number and steps past the last of them, because nothing is raised
 * until frames run. Afterwards it looks into `seen` or its own counters, and the touch tests also
 * check that no finger is left over.
 */
#include "game/battle/input/InputController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// A finger lands at frame 1, moves `pixels` to the right over `seconds`, then lifts.
struct GestureCase {
    std::string name;
    float seconds;
    // Covered in a single move on the second frame; the finger then rests until it lifts.
    float pixels;
    bool tapped;
    bool dragged;
    bool held;
};

std::ostream& operator<<(std::ostream& out, const GestureCase& c) { return out << c.name; }

class InputControllerTest : public EngineFixture {
protected:
    InputControllerTest() {
        auto backend = std::make_unique<ScriptedInputBackend>(&engine);
        // Taken before the move below, which leaves `backend` empty. The pointer does not own the
        // backend.
        script = backend.get();
        InstallInput(engine, std::move(backend));
    }
    // Kept out of the constructor so that a test can run frames before the controller exists, as
    // the mouse test does.
    void Make() {
        controller = &Create("Input").AddComponent<InputController>();
        controller->tapped.Subscribe([this](PointerActionInfo&) { seen.push_back("tapped"); });
        controller->startedDrag.Subscribe([this](PointerActionInfo&) { seen.push_back("startedDrag"); });
        controller->startedHold.Subscribe([this](PointerActionInfo&) { seen.push_back("startedHold"); });
        controller->released.Subscribe([this](PointerActionInfo&) { seen.push_back("released"); });
        controller->pinched.Subscribe([this](PinchInfo) { seen.push_back("pinched"); });
    }
    void Script(const nlohmann::json& events) { script->Load(events); }
    [[nodiscard]] bool Saw(const std::string& what) const { return std::find(seen.begin(), seen.end(), what) != seen.end(); }

    ScriptedInputBackend* script = nullptr;
    InputController* controller = nullptr;
    std::vector<std::string> seen;
};

class GestureTableTest : public InputControllerTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(GestureTableTest, AFingerIsATapADragOrAHoldByItsTimeAndMovement) {
    Make();
    const GestureCase& c = GetParam();
    constexpr float delta = 0.05f;
    // The added 0.5 rounds to the nearest whole frame, since the division may land just under it:
    // 0.15 / 0.05 gives 3, so the finger lifts at frame 4, three steps after it landed.
    const int frames = static_cast<int>(c.seconds / delta + 0.5f);
    nlohmann::json events = nlohmann::json::array();
    events.push_back({{"frame", 1}, {"touch", 3}, {"phase", "began"}, {"position", {100, 100}}});
    events.push_back({{"frame", 2}, {"touch", 3}, {"phase", "moved"}, {"position", {100 + c.pixels, 100}}});
    events.push_back({{"frame", 1 + frames}, {"touch", 3}, {"phase", "ended"}, {"position", {100 + c.pixels, 100}}});
    Script(events);
    // Two frames more than the lift at frame 1 + frames, so its events are out before the checks.
    Step(frames + 3, delta);
    EXPECT_EQ(Saw("tapped"), c.tapped);
    EXPECT_EQ(Saw("startedDrag"), c.dragged);
    EXPECT_EQ(Saw("startedHold"), c.held);
    EXPECT_TRUE(Saw("released"));
    EXPECT_EQ(controller->activeTouchCount(), 0);
}

// The cases close in on the thresholds: 4 pixels still tap and 5 drag; 0.15 s is short enough for
// a tap, 0.4 s is too long for a tap but too short for a hold, and 1 s holds. SlowIsNoTap
// therefore expects none of the three, just the release.
INSTANTIATE_TEST_SUITE_P(Table, GestureTableTest,
                         ::testing::Values(GestureCase{"QuickAndStillIsATap", 0.15f, 4, true, false, false},
                                           GestureCase{"FivePixelsIsADrag", 0.15f, 5, false, true, false},
                                           GestureCase{"SlowIsNoTap", 0.4f, 0, false, false, false},
                                           GestureCase{"StillForLongIsAHold", 1.0f, 0, false, false, true},
                                           GestureCase{"ADragIsNeverAHold", 1.0f, 30, false, true, false}),
                         CaseName());

TEST_F(InputControllerTest, TwoFingersOneDraggingPinch) {
    Make();
    // Both fingers land on the same point, so their distance starts at 0 and grows to 20 when one
    // of them moves; that is enough for a pinch.
    Script(nlohmann::json::parse(R"([
        {"frame": 1, "touch": 1, "phase": "began", "position": [100, 100]},
        {"frame": 1, "touch": 2, "phase": "began", "position": [100, 100]},
        {"frame": 3, "touch": 1, "phase": "moved", "position": [120, 100]},
        {"frame": 5, "touch": 1, "phase": "ended", "position": [120, 100]},
        {"frame": 5, "touch": 2, "phase": "ended", "position": [100, 100]}])"));
    Step(6);
    EXPECT_TRUE(Saw("pinched"));
    EXPECT_EQ(controller->activeTouchCount(), 0);
}

TEST_F(InputControllerTest, MouseClickIsATapAndWheelIsScaled) {
    Script(nlohmann::json::parse(R"([{"frame": 1, "mouseMove": [200, 200]},
        {"frame": 2, "mouseClick": [200, 200]}, {"frame": 4, "wheel": [0, 2]}])"));
    // Plays frame 1, so the mouse already rests at the click point when the controller is made.
    Step();
    Make();
    InputController& c = *controller;
    c.mouseWheelSensitivity = 3;
    int taps = 0;
    float zoom = 0;
    // The cast to a reference throws if the tap did not come from a mouse; the comparison adds 1
    // for button 0 and nothing for another button.
    c.tapped.Subscribe([&](PointerActionInfo& p) { taps += dynamic_cast<MouseButtonInfo&>(p).mouseButtonId == 0; });
    c.spunWheel.Subscribe([&](WheelInfo w) { zoom += w.zoomAmount; });
    Step(5);
    EXPECT_EQ(taps, 1);
    // Wheel travel 2 times sensitivity 3.
    EXPECT_FLOAT_EQ(zoom, 6);
}

}  // namespace
}  // namespace hb::test
