// The first frames of each battle's camera: it opens on the view the scene places it at,
// inside the pan limits of that zoom, so the first pan, key, wheel notch or pinch moves
// the view by what the input asks and no more, and the first tower dragged off the build
// menu lands where the finger lifts.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/base/Transform.h"
#include "game/battle/input/CameraRig.h"
#include "game/ui/MovingCanvas.h"
#include "tests/game/battle/BattlePlayerFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

// Room for float rounding when the look point rests exactly on an edge of its bounds.
constexpr float k_Slack = 1e-3f;

// Shares the bounds check between the first-move and the first-drag tests. The check reads rig, so
// that pointer must be set before it is called.
class CameraOpeningTest : public BattlePlayerFixture {
protected:
    // The label is added to a failure's message, since the same four checks run at several moments
    // of one test. They do not stop at the first failure, so a corner overrun reports both sides.
    // The bounds' y and height stand for world z.
    void ExpectLookInsideBounds(const char* when) {
        SCOPED_TRACE(when);
        const Rect& b = rig->lookBounds;
        EXPECT_GE(rig->lookPosition.x, b.x - k_Slack);
        EXPECT_LE(rig->lookPosition.x, b.x + b.width + k_Slack);
        EXPECT_GE(rig->lookPosition.z, b.y - k_Slack);
        EXPECT_LE(rig->lookPosition.z, b.y + b.height + k_Slack);
    }
};

// A battle and the first input given to it, as a JSON script for Play.
struct FirstMoveCase {
    const char* name;
    const char* scene;
    const char* events;  // what the player does first, frames counted from the rested view
};
std::ostream& operator<<(std::ostream& out, const FirstMoveCase& c) { return out << c.name; }

class FirstMoveTest : public CameraOpeningTest, public ::testing::WithParamInterface<FirstMoveCase> {};

// Compares three moments: the camera as loaded, the view at rest, and the view just after the
// first input. A rig that opened outside its limits would be pulled back by that input, and the
// look point would jump.
TEST_P(FirstMoveTest, TheOpeningViewIsThePlacedOneAndTheFirstMoveDoesNotJump) {
    const FirstMoveCase& c = GetParam();
    Load(c.scene);
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    // Read before any frame runs, while the camera still stands where the scene file put it.
    const Vector3 placed = camera->Owner().GetTransform().Position();
    // The rig is fetched here because the first-frame check needs it before Attach is called.
    rig = camera->Owner().GetComponent<CameraRig>();
    ASSERT_NE(rig, nullptr);
    Step();
    ExpectLookInsideBounds("first frame");
    Attach();
    EXPECT_LT(math::Distance(camera->Owner().GetTransform().Position(), placed), 0.05f)
        << "the view at rest is the one the scene places";
    ExpectLookInsideBounds("at rest");

    // The reference is the rested look point, so the settling of the opening frames is not counted
    // as a jump.
    const Vector3 look = rig->lookPosition;
    // Five frames cover the latest scripted event, the wheel at frame 4. In that time the look
    // point may shift by less than 1 unit.
    Play(c.events, 5);
    EXPECT_LT(math::Distance(rig->lookPosition, look), 1.0f) << "the look point jumped";
    ExpectLookInsideBounds("after the first move");
}

// A pinch: two fingers apart around the middle of the screen, spreading a little.
#define PINCH                                                                                              \
    R"([{"frame": 1, "touch": 0, "phase": "began", "position": [560, 360]},)"                              \
    R"( {"frame": 1, "touch": 1, "phase": "began", "position": [720, 360]},)"                              \
    R"( {"frame": 2, "touch": 0, "phase": "moved", "position": [550, 360]},)"                              \
    R"( {"frame": 2, "touch": 1, "phase": "moved", "position": [730, 360]}])"

// Each battle gets a key, a wheel notch and a pinch, with the wheel turned opposite ways in the
// two. The wheel rows move the mouse first so that the mouse scheme is in charge when the notch
// arrives. The pinch widens the fingers from 160 to 180 pixels around a fixed middle at x = 640,
// so it asks for a zoom and no pan.
INSTANTIATE_TEST_SUITE_P(
    Battles, FirstMoveTest,
    ::testing::Values(FirstMoveCase{"MeadowKey", "Battle01", R"([{"frame": 1, "key": "D"}])"},
                      FirstMoveCase{"MeadowWheel", "Battle01", R"([{"frame": 1, "mouseMove": [600, 300]}, {"frame": 2, "mouseMove": [640, 360]}, {"frame": 4, "wheel": 1}])"},
                      FirstMoveCase{"MeadowPinch", "Battle01", PINCH},
                      FirstMoveCase{"RiverKey", "Battle02", R"([{"frame": 1, "key": "W"}])"},
                      FirstMoveCase{"RiverWheel", "Battle02", R"([{"frame": 1, "mouseMove": [600, 300]}, {"frame": 2, "mouseMove": [640, 360]}, {"frame": 4, "wheel": -1}])"},
                      FirstMoveCase{"RiverPinch", "Battle02", PINCH}),
    CaseName());
#undef PINCH

// A battle and the name of a pad in it, which the test looks up under "Placement/".
struct DragCase {
    const char* name;
    const char* scene;
    const char* pad;
};
std::ostream& operator<<(std::ostream& out, const DragCase& c) { return out << c.name; }

class FirstDragTest : public CameraOpeningTest, public ::testing::WithParamInterface<DragCase> {};

// Drags one finger from the Cannon button to the pad's cell (0, 0) and lifts it there. The target
// is projected through the camera at rest; if the view shifted during the drag, the finger would
// lift over another spot and the wrong panel would show.
TEST_P(FirstDragTest, AFirstTowerDraggedOffTheMenuOntoAFreePadIsOfferedForBuilding) {
    const DragCase& c = GetParam();
    Load(c.scene);
    Step(2);
    Attach();
    const Rect button = SidebarButton("Cannon");
    const Vector2 from = button.Center();
    const Vector2 to = ScreenOfCell(std::string("Placement/") + c.pad, {0, 0}, "Cannon");
    // The outer braces make an array holding one object, so that further events can be pushed onto
    // it.
    nlohmann::json events = {{{"frame", 1}, {"touch", 0}, {"phase", "began"}, {"position", At(from)}}};
    // Ten equal steps over frames 2 to 11: at i = 5, frame 6, the finger is halfway. Dividing by
    // 10.0f keeps the fraction, where integer division would give 0 until the last step.
    for (int i = 1; i <= 10; ++i)
        events.push_back({{"frame", 1 + i}, {"touch", 0}, {"phase", "moved"}, {"position", At(from + (to - from) * (i / 10.0f))}});
    // The finger lifts where the last move left it, and two frames remain for the HUD to respond.
    events.push_back({{"frame", 12}, {"touch", 0}, {"phase", "ended"}, {"position", At(to)}});
    Play(events, 14);
    // Lifting the finger does not buy the tower: the game is still in building mode and waits for
    // confirmation, so the two panels tell whether the spot was accepted.
    ASSERT_TRUE(ui->isBuilding());
    EXPECT_TRUE(Find<MovingCanvas>("ConfirmPanel")->canvasEnabled()) << "offered for building";
    EXPECT_FALSE(Find<MovingCanvas>("InvalidPanel")->canvasEnabled()) << "\"Can't build\" shown";
}

INSTANTIATE_TEST_SUITE_P(Battles, FirstDragTest,
                         ::testing::Values(DragCase{"MeadowOrchard", "Battle01", "PadOrchard"},
                                           DragCase{"MeadowBrook", "Battle01", "PadBrook"},
                                           DragCase{"RiverWestBank", "Battle02", "PadWestBank"},
                                           DragCase{"RiverEastLanding", "Battle02", "PadEastLanding"}),
                         CaseName());

}  // namespace
}  // namespace hb::test
