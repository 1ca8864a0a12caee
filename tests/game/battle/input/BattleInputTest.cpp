// A scripted player on the real battle scene: keys pick and cancel towers, the mouse
// places them, the wheel and the keys move the camera inside its bounds, Escape pauses.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Time.h"
#include "game/battle/towers/IPlacementArea.h"
#include "game/battle/towers/Tower.h"
#include "game/battle/towers/TowerLibrary.h"
#include "game/battle/input/CameraRig.h"
#include "game/battle/input/InputSchemeSwitcher.h"
#include "game/battle/input/TowerDefenseKeyboardMouseInput.h"
#include "game/battle/hud/GameUI.h"
#include "tests/game/battle/ScriptedBattleFixture.h"

namespace hb::test {
namespace {

// Each test calls Open first: ui and rig stay null until it has loaded the battle and moved the
// mouse. The tests then alternate Play, which feeds scripted input, with checks on the HUD state
// and the camera rig.
class BattleInputTest : public ScriptedBattleFixture {
protected:
    // The mouse arrives and moves: the keyboard-and-mouse scheme takes over.
    void Open() {
        Load("Battle01");
        Step(2);
        // Two different positions, 40 across and 60 down from each other, so that the mouse is
        // seen to move and not merely to be somewhere.
        Play(R"([{"frame": 1, "mouseMove": [600, 300]}, {"frame": 2, "mouseMove": [640, 360]}])", 3);
        ui = GameUI::instance();
        rig = Camera::Main()->Owner().GetComponent<CameraRig>();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(rig, nullptr);
    }
    // Walks the first row of the yard from x = 0 to 7 and returns the screen point of the first
    // spot where the first library tower fits. The point is projected through the camera as it
    // stands at the call, so it goes stale as soon as the camera moves.
    Vector2 ScreenOfFreeCell() {
        auto* area = dynamic_cast<IPlacementArea*>(FindArea("Placement/YardGate"));
        const IntVector2 size = (*level->towerLibrary)[0]->dimensions;
        for (int x = 0; x < 8; ++x) {
            if (area->Fits({x, 0}, size) != TowerFitStatus::Fits) continue;
            const Vector3 s = Camera::Main()->WorldToScreenPoint(area->GridToWorld({x, 0}, size));
            return {s.x, s.y};
        }
        // ADD_FAILURE marks the test failed but does not leave the function, so a point must still
        // be returned.
        ADD_FAILURE() << "no free cell";
        return {0, 0};
    }
    int TowerCount() { return static_cast<int>(engine.FindComponents<Tower>().size()); }

    GameUI* ui = nullptr;
    CameraRig* rig = nullptr;
};

TEST_F(BattleInputTest, KeyOnePicksACannonAndALeftClickOnAFreeCellPlacesIt) {
    Open();
    // Funds come first, so that a shortage of money cannot be what stops the placement.
    level->currency().AddCurrency(1000);
    // The camera must rest before screen points are taken.
    Step(120);
    const Vector2 cell = ScreenOfFreeCell();
    const int towers = TowerCount();
    const int money = level->currency().currentCurrency();
    // The point as a JSON array, spliced into the two scripts below.
    const std::string at = "[" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "]";
    // The mouse is over the cell two frames before the key picks the tower. Frame numbers start
    // again with each Play.
    Play(R"([{"frame": 1, "mouseMove": )" + at + R"(}, {"frame": 3, "key": "Alpha1"}])", 5);
    ASSERT_EQ(ui->state(), HudState::Building);
    // The cast gives null for any other scheme, so a non-null result proves which one is current.
    EXPECT_NE(dynamic_cast<TowerDefenseKeyboardMouseInput*>(ui->Owner().GetComponent<InputSchemeSwitcher>()->currentScheme()),
              nullptr) << "the mouse took over from touch";
    // The click lands on the same screen point, which still matches the cell because the camera
    // has not been moved since.
    Play(R"([{"frame": 1, "mouseClick": )" + at + "}]", 4);
    EXPECT_EQ(ui->state(), HudState::Normal);
    EXPECT_EQ(TowerCount(), towers + 1);
    EXPECT_EQ(level->currency().currentCurrency(), money - (*level->towerLibrary)[0]->purchaseCost());
}

// The same key means three things in turn: Building goes to Normal, Normal to Paused, Paused back
// to Normal. The last press arrives at time scale 0, so input has to work while game time stands
// still.
TEST_F(BattleInputTest, EscapeCancelsThenPausesAndTheNextEscapeResumes) {
    Open();
    Play(R"([{"frame": 1, "key": "Alpha1"}])", 3);
    ASSERT_EQ(ui->state(), HudState::Building);
    Play(R"([{"frame": 1, "key": "Escape"}])", 3);
    EXPECT_EQ(ui->state(), HudState::Normal);
    Play(R"([{"frame": 1, "key": "Escape"}])", 3);
    EXPECT_EQ(ui->state(), HudState::Paused);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
    Play(R"([{"frame": 1, "key": "Escape"}])", 3);
    EXPECT_EQ(ui->state(), HudState::Normal);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

TEST_F(BattleInputTest, KeysAndWheelMoveTheCameraInsideItsBounds) {
    Open();
    const float far = rig->zoomDist;
    Play(R"([{"frame": 1, "wheel": 30}])", 2);
    EXPECT_LT(rig->zoomDist, far);
    // Thirty notches at once may push the zoom past its near limit, so up to 1.5 is allowed here.
    // After 120 more frames the allowance shrinks to 0.01.
    EXPECT_GE(rig->zoomDist, rig->nearestZoom - 1.5f);
    Step(120);
    EXPECT_GE(rig->zoomDist, rig->nearestZoom - 0.01f) << "the overshoot springs back";
    // Both keys are held from frame 1 to frame 300, long enough to press the view against the
    // corner of its bounds.
    Play(R"([{"frame": 1, "keyDown": "D"}, {"frame": 1, "keyDown": "W"}, {"frame": 300, "keyUp": "D"},
             {"frame": 300, "keyUp": "W"}])", 302);
    EXPECT_LE(rig->lookPosition.x, rig->lookBounds.x + rig->lookBounds.width + 1e-3f);
    // The bounds are a flat rectangle on the floor: its y and height run along world z.
    EXPECT_LE(rig->lookPosition.z, rig->lookBounds.y + rig->lookBounds.height + 1e-3f);
    EXPECT_GT(rig->lookPosition.x, 0) << "D pans right";
    EXPECT_LT(rig->lookPosition.x, rig->mapSize.x + rig->mapSize.width);
}

}  // namespace
}  // namespace hb::test
