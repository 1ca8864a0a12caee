// The battle HUD at its seams, played on the real scene with a scripted mouse and finger:
// a tap or click on bare ground closes the tower panel, and starting a placement with a
// tower's panel open leaves nothing on the screen that would act in the wrong state.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/TowerUI.h"
#include "game/ui/MovingCanvas.h"
#include "tests/game/battle/BattlePlayerFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

class HudSeamsTest : public BattlePlayerFixture {
protected:
    // The meadow with a cannon standing on the orchard pad and money for anything.
    void Open() {
        Load("Battle01");
        Step(2);
        Attach();
        level->currency().AddCurrency(1000);
        tower = &Place("Cannon", "Placement/PadOrchard");
        panel = Find<Canvas>("TowerPanel");
        ASSERT_NE(panel, nullptr);
        Step(4);
    }
    Vector2 ScreenOf(Vector3 world) {
        const Vector3 s = Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Vector2 TowerOnScreen() { return ScreenOf(tower->Owner().GetTransform().Position() + Vector3{0, 1, 0}); }
    // A press as the given hand makes it: a mouse click or a finger's tap.
    void Press(bool finger, Vector2 at) {
        if (finger) Play({{{"frame", 1}, {"tap", At(at)}}}, 4);
        else Play({{{"frame", 1}, {"mouseMove", At(at)}}, {{"frame", 3}, {"mouseClick", At(at)}}}, 5);
    }
    std::string Errors() {
        std::string out;
        for (const std::string& line : log.Texts(LogLevel::Error)) out += line + "\n";
        return out;
    }

    Tower* tower = nullptr;
    Canvas* panel = nullptr;
};

struct HandCase {
    const char* name;
    bool finger;
};
std::ostream& operator<<(std::ostream& out, const HandCase& c) { return out << c.name; }

class GroundPressTest : public HudSeamsTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(GroundPressTest, APressOnBareGroundClosesTheTowerPanel) {
    Open();
    Press(GetParam().finger, TowerOnScreen());
    ASSERT_EQ(ui->currentSelectedTower(), tower);
    ASSERT_TRUE(panel->IsEnabled());
    // Open meadow west of the paths, far from every pad.
    Press(GetParam().finger, ScreenOf({-22, 0, 2}));
    EXPECT_EQ(ui->currentSelectedTower(), nullptr);
    EXPECT_FALSE(panel->IsEnabled());
    EXPECT_EQ(ui->state(), HudState::Normal);
    EXPECT_EQ(Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Hands, GroundPressTest,
                         ::testing::Values(HandCase{"Mouse", false}, HandCase{"Finger", true}), CaseName());

// A placement started while a tower's panel is open, then a press where a panel button was.
struct PlacementCase {
    const char* name;
    const char* pick;     // "key", "menuClick" or "menuTap": how the placement starts
    const char* control;  // the tower panel's button pressed next
};
std::ostream& operator<<(std::ostream& out, const PlacementCase& c) { return out << c.name; }

class PanelWhilePlacingTest : public HudSeamsTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PanelWhilePlacingTest, ATowerPanelDoesNotActOnceAPlacementStarts) {
    const PlacementCase& c = GetParam();
    const bool finger = std::string(c.pick) == "menuTap";
    Open();
    Press(finger, TowerOnScreen());
    ASSERT_EQ(ui->currentSelectedTower(), tower);
    const Vector2 control = Widget(std::string("TowerPanel/Box/") + c.control);
    const int money = level->currency().currentCurrency();

    const Rect button = SidebarButton("Laser");
    if (std::string(c.pick) == "key") Play({{{"frame", 1}, {"key", "Alpha" + std::to_string(KindIndex("Laser") + 1)}}}, 3);
    else Press(finger, button.Center());
    ASSERT_TRUE(ui->isBuilding());
    EXPECT_FALSE(panel->IsEnabled()) << "the panel of the tower goes when a placement starts";
    EXPECT_EQ(ui->currentSelectedTower(), nullptr);

    Press(finger, control);
    EXPECT_EQ(Errors(), "");
    EXPECT_TRUE(tower->IsActiveAndEnabled()) << "not sold";
    EXPECT_EQ(tower->currentLevel(), 0) << "not upgraded";
    EXPECT_LE(level->currency().currentCurrency(), money) << "no sale paid out";
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PanelWhilePlacingTest,
    ::testing::Values(PlacementCase{"KeyThenSell", "key", "TowerSell"},
                      PlacementCase{"KeyThenUpgrade", "key", "TowerUpgrade"},
                      PlacementCase{"MenuClickThenSell", "menuClick", "TowerSell"},
                      PlacementCase{"MenuTapThenSell", "menuTap", "TowerSell"},
                      PlacementCase{"MenuTapThenUpgrade", "menuTap", "TowerUpgrade"}),
    CaseName());

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

// The confirm panel of a tap-to-place stands beside the ghost; when the battle ends under
// it, the placement is cancelled and the panel goes with it.
TEST_F(HudSeamsTest, ThePlacementPanelsGoWhenTheBattleEndsDuringAPlacement) {
    Load("Battle01");
    Step(2);
    Attach();
    MovingCanvas* confirm = Find<MovingCanvas>("ConfirmPanel");
    MovingCanvas* invalid = Find<MovingCanvas>("InvalidPanel");
    ASSERT_TRUE(confirm && invalid);
    Play({{{"frame", 1}, {"tap", At(SidebarButton("Cannon").Center())}}}, 3);
    Play({{{"frame", 1}, {"tap", At(ScreenOfCell("Placement/PadOrchard", {0, 0}, "Cannon"))}}}, 4);
    ASSERT_TRUE(confirm->canvasEnabled());
    for (const auto& base : level->playerHomeBases()) base->TakeDamage(1e6f, base->position(), nullptr);
    Step(2);
    ASSERT_EQ(ui->state(), HudState::GameOver);
    EXPECT_FALSE(confirm->canvasEnabled());
    EXPECT_FALSE(invalid->canvasEnabled());
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace hb::test
