/*
 * Plays small JSON scripts through a scripted backend, one frame per step, and reads the result
 * through `Input`. Axes and buttons come from the default key map, while mouse and touch values
 * are sampled per frame. Edges such as down, up, began and ended are visible for one frame, so the
 * number of steps before each check matters. The last test drives `InputState` directly, without
 * an engine.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/Errors.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

class InputTest : public EngineFixture {
protected:
    InputTest() {
        auto backend = std::make_unique<ScriptedInputBackend>(&engine);
        // The raw pointer is taken before the move, which leaves `backend` empty. From then on the
        // installed input owns the object, and `script` is just a way to load events into it.
        script = backend.get();
        InstallInput(engine, std::move(backend));
    }
    void Script(const std::string& events) { script->Load(nlohmann::json::parse(events)); }
    ScriptedInputBackend* script = nullptr;
};

TEST_F(InputTest, NamedAxesAndButtonsFollowTheDefaultKeyMap) {
    // Frame 1 holds D, so Horizontal is 1. Frame 2 adds A, which pulls the other way and brings it
    // to 0, and frame 3 releases Space.
    Script(R"([{"frame": 1, "keyDown": "D"}, {"frame": 1, "keyDown": "UpArrow"}, {"frame": 1, "keyDown": "Space"},
               {"frame": 2, "keyDown": "A"}, {"frame": 3, "keyUp": "Space"}])");
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0) << "A and D together cancel";
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    Step();
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    // Unknown names throw rather than read as 0 or false, so a misspelling like this one is
    // noticed.
    EXPECT_THROW((void)Input::GetAxis("Horizontel"), ArgumentError);
    EXPECT_THROW((void)Input::GetButton("Fire3"), ArgumentError);
}

TEST_F(InputTest, EscapeIsTheBackKeyAndDrivesPauseAndCancel) {
    // A "key" event is a whole press: down in frame 1 and up again in frame 2.
    Script(R"([{"frame": 1, "key": "Escape"}])");
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetButtonDown("Pause"));
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    EXPECT_TRUE(Input::AnyKeyDown());
    Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
}

TEST_F(InputTest, MouseAxesButtonsAndWheelAreSampledPerFrame) {
    Script(R"([{"frame": 1, "mouseMove": [100, 100]}, {"frame": 2, "mouseMove": [130, 80]},
               {"frame": 2, "mouseDown": 0}, {"frame": 2, "mouseUp": 0}, {"frame": 2, "wheel": 2}])");
    // No mouse is reported until the first mouse event has been sampled.
    EXPECT_FALSE(Input::MousePresent());
    Step();
    EXPECT_TRUE(Input::MousePresent());
    Step();
    EXPECT_EQ(Input::MousePosition(), (Vector2{130, 80}));
    EXPECT_EQ(Input::MouseDelta(), (Vector2{30, -20}));
    // The axis is a tenth of the movement in pixels: 130 - 100 = 30 gives 3, and 80 - 100 = -20
    // gives -2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2);
    // Both edges are kept although the button is up again by the end of the frame, so a fast click
    // is not lost.
    EXPECT_TRUE(Input::GetMouseButtonDown(0) && Input::GetMouseButtonUp(0)) << "a press and release in one frame";
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_EQ(Input::MouseScrollDelta(), (Vector2{0, 2}));
    Step();
    EXPECT_EQ(Input::MouseDelta(), (Vector2{0, 0}));
    EXPECT_EQ(Input::MouseScrollDelta(), (Vector2{0, 0}));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesWithDeltas) {
    // Finger 5 has no event in frame 2 and must appear there as Stationary. Frame 5 has no touch
    // at all, and the tap covers frames 6 and 7.
    Script(R"([{"frame": 1, "touch": 5, "phase": "began", "position": [10, 20]},
               {"frame": 3, "touch": 5, "phase": "moved", "position": [15, 30]},
               {"frame": 4, "touch": 5, "phase": "ended", "position": [15, 30]},
               {"frame": 6, "tap": [50, 60], "finger": 2}])");
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved, TouchPhase::Ended};
    for (TouchPhase phase : expected) {
        Step();
        // Fatal because `GetTouch(0)` throws when there is no touch.
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
        EXPECT_EQ(Input::GetTouch(0).phase, phase);
    }
    // Frame 4 ends the touch where frame 3 had left it, at (15, 30), so the delta is 0.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW((void)Input::GetTouch(0), IndexOutOfRangeError);
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "a tap lifts the frame after it lands";
}

TEST(InputStateTest, AFingerThatLandsAndLiftsInOneFrameIsSeenBeginningThenEnding) {
    InputState s;
    s.BeginFrame();
    s.TouchChanged(1, TouchPhase::Began, {5, 5});
    s.TouchChanged(1, TouchPhase::Moved, {8, 5});
    s.TouchChanged(1, TouchPhase::Ended, {8, 5});
    // The sample shows Began with the latest position, (8, 5), and holds the lift back. The next
    // sample reports Ended without a new event, and the `BeginFrame` after it drops the finger.
    s.EndSample();
    ASSERT_EQ(s.Touches().size(), 1u);
    EXPECT_EQ(s.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(s.Touches()[0].position, (Vector2{8, 5}));
    s.BeginFrame();
    s.EndSample();
    ASSERT_EQ(s.Touches().size(), 1u);
    EXPECT_EQ(s.Touches()[0].phase, TouchPhase::Ended);
    s.BeginFrame();
    EXPECT_TRUE(s.Touches().empty());
}

}  // namespace
}  // namespace hb::test
