// The touch controls: the stick steers through the rider's input and the jump button jumps;
// the layer shows only once the screen has been touched.
#include <gtest/gtest.h>

#include "engine/base/Transform.h"
#include "engine/riding/TouchControls.h"
#include "engine/riding/TouchStick.h"
#include "tests/engine/riding/RidingFixture.h"

namespace hb::test {
namespace {

// The layer is built switched off and switched on last. Adding a component to an inactive object
// leaves its creation waiting for activation, so TouchControls and TouchStick find their canvas
// and radius already set when they are created.
class TouchStickTest : public RidingFixture {
protected:
    TouchStickTest() {
        SceneObject& layer = MakeCanvas("Touch");
        layer.SetActive(false);
        controls = &layer.AddComponent<TouchControls>();
        controls->canvas = layer.GetComponent<Canvas>();
        // Position and size put the middle of the stick at (100 + 200/2, 100 + 200/2) = (200,
        // 200), where the drag test begins its touch. The jump button's middle is at (1075, 175)
        // by the same sum.
        SceneObject& area = MakeImage(layer, "Stick", {100, 100}, {200, 200});
        stick = &area.AddComponent<TouchStick>();
        stick->radius = 100;
        MakeImage(layer, "Jump", {1000, 100}, {150, 150}).AddComponent<TouchJumpButton>();
        layer.SetActive(true);
    }
    TouchControls* controls = nullptr;
    TouchStick* stick = nullptr;
};

TEST_F(TouchStickTest, TheLayerAppearsOnceTheScreenIsTouched) {
    Step(2);
    EXPECT_FALSE(controls->canvas->IsShown());
    Script(R"([{"time": 0.0, "tap": [640, 600]}])");
    Step(3);
    EXPECT_TRUE(controls->canvas->IsShown());
}

// The first tap lands away from both controls and just brings the layer up, since a hidden stick
// could not take the touch that follows.
TEST_F(TouchStickTest, DraggingTheStickSteersAndLettingGoCentresIt) {
    HorseRider& horse = MakeHorse();
    Script(R"([{"time": 0.0, "tap": [640, 600]}])");
    Step(3);
    Script(R"([{"time": 0.0, "touch": 1, "phase": "began", "position": [200, 200]}])");
    Step(2);
    // The finger moves 120 up from where it began, past the radius of 100, so the deflection is
    // held at 1 and does not reach 1.2.
    Script(R"([{"time": 0.0, "touch": 1, "phase": "moved", "position": [200, 320]}])");
    Step(2);
    EXPECT_NEAR(stick->Deflection().y, 1, 0.01f);
    EXPECT_NEAR(RiderInput::Move().y, 1, 0.01f);
    // The horse needs time to work up through its gaits, so the stick is held for four seconds
    // before the gallop is checked.
    Seconds(4);
    EXPECT_EQ(horse.CurrentGait(), Gait::Gallop);
    Script(R"([{"time": 0.0, "touch": 1, "phase": "ended", "position": [200, 320]}])");
    Step(3);
    EXPECT_EQ(stick->Deflection(), Vector2(0, 0));
    EXPECT_EQ(RiderInput::Move(), Vector2(0, 0));
}

TEST_F(TouchStickTest, TheJumpButtonJumps) {
    HorseRider& horse = MakeHorse();
    Script(R"([{"time": 0.0, "tap": [640, 600]}])");
    Step(5);
    // This tap uses finger 2 and hits the middle of the jump button. The steps after it are few
    // enough that the horse is still in the air when its height is read.
    Script(R"([{"time": 0.0, "tap": [1075, 175], "finger": 2}])");
    Step(12);
    EXPECT_FALSE(horse.IsGrounded());
    EXPECT_GT(horse.GetTransform().Position().y, 0.3f);
}

}  // namespace
}  // namespace hb::test
