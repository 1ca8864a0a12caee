// Towers placed on the real battle scene by hand: dragged off the build menu with the
// mouse and let go over the field, and built with fingers (a tap on the menu, a tap on a
// cell, the Build button beside the ghost); the fingers' pinch and drag keep the camera
// inside its bounds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "game/battle/input/InputSchemeSwitcher.h"
#include "game/battle/input/TowerDefenseKeyboardMouseInput.h"
#include "game/battle/input/TowerDefenseTouchInput.h"
#include "game/battle/hud/TowerPlacementGhost.h"
#include "tests/game/battle/BattlePlayerFixture.h"

namespace hb::test {
namespace {

class PlacementByHandTest : public BattlePlayerFixture {
protected:
    void Open() {
        Load("Battle01");
        Step(2);
        Attach();
    }
    // Events that move the mouse from `from` to `to` in `steps` frames, from frame `first`.
    static nlohmann::json MouseWay(Vector2 from, Vector2 to, int first, int steps) {
        nlohmann::json events = nlohmann::json::array();
        for (int i = 1; i <= steps; ++i)
            events.push_back({{"frame", first + i - 1}, {"mouseMove", At(from + (to - from) * (static_cast<float>(i) / steps))}});
        return events;
    }
    // The left button goes down on the build menu's `kind` and drags off it, part way to
    // `to`: the ghost is out, following the cursor.
    void DragOffTheMenu(const std::string& kind, Vector2 to) {
        const Vector2 from = SidebarButton(kind).Center();
        nlohmann::json events = {{{"frame", 1}, {"mouseMove", At(from)}}, {{"frame", 2}, {"mouseDown", 0}}};
        for (auto& e : MouseWay(from, from + (to - from) * 0.5f, 3, 8)) events.push_back(e);
        Play(events, 12);
    }
    void LetGoAt(Vector2 from, Vector2 to) {
        nlohmann::json events = MouseWay(from, to, 1, 8);
        events.push_back({{"frame", 10}, {"mouseUp", 0}});
        Play(events, 13);
    }
    int Money() { return level->currency().currentCurrency(); }
    // A finger taps the widget (a button of the panels beside the ghost).
    void TapWidget(const std::string& name) { Play({{{"frame", 1}, {"click", name}, {"with", "touch"}}}, 4); }
    std::vector<TowerPlacementGhost*> Ghosts() { return engine.FindComponents<TowerPlacementGhost>(); }
};

// Where the dragged ghost is let go decides: a free cell buys the tower there; a taken
// cell or the grass off every area buys nothing and keeps the ghost on the cursor for a
// click elsewhere; the menu itself takes the tower back.
TEST_F(PlacementByHandTest, ATowerDraggedOffTheMenuIsBoughtOnlyWhereItIsLetGoOnAFreeCell) {
    Open();
    Play(R"([{"frame": 1, "mouseMove": [600, 300]}, {"frame": 2, "mouseMove": [640, 360]}])", 3);
    ASSERT_NE(dynamic_cast<TowerDefenseKeyboardMouseInput*>(ui->Owner().GetComponent<InputSchemeSwitcher>()->currentScheme()),
              nullptr);
    const Vector2 taken = ScreenOfCell("Placement/YardGate", {0, 0}, "Laser");
    BuildWithMouse("Cannon", "Placement/YardGate", {0, 0});
    ASSERT_EQ(LiveTowerCount(), 1);

    struct Case {
        const char* where;
        Vector2 screen;
        bool bought;
        HudState after;
    };
    const Case cases[] = {
        {"a free cell", ScreenOfCell("Placement/YardGate", {4, 0}, "Laser"), true, HudState::Normal},
        {"a taken cell", taken, false, HudState::Building},
        {"the grass", ScreenOfCell("Placement/PadBrook", {0, 0}, "Laser") + Vector2{0, 140}, false, HudState::Building},
        {"the menu", SidebarButton("Missile").Center(), false, HudState::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const int money = Money();
        const int towers = LiveTowerCount();
        const Vector2 start = SidebarButton("Laser").Center();
        DragOffTheMenu("Laser", c.screen);
        ASSERT_EQ(ui->state(), HudState::BuildingWithDrag);
        ASSERT_NE(ui->currentGhost(), nullptr);
        LetGoAt(start + (c.screen - start) * 0.5f, c.screen);
        EXPECT_EQ(LiveTowerCount(), towers + (c.bought ? 1 : 0));
        EXPECT_EQ(Money(), money - (c.bought ? Kind("Laser").purchaseCost() : 0));
        EXPECT_EQ(ui->state(), c.after);
        if (ui->isBuilding()) Play(R"([{"frame": 1, "key": "Escape"}])", 3);
        EXPECT_EQ(ui->state(), HudState::Normal);
        EXPECT_TRUE(Ghosts().empty()) << "no ghost is left behind";
    }
}

TEST_F(PlacementByHandTest, WithFingersATapOnTheMenuATapOnACellAndTheConfirmationBuild) {
    Open();
    auto* touch = ui->Owner().GetComponent<TowerDefenseTouchInput>();
    ASSERT_EQ(ui->Owner().GetComponent<InputSchemeSwitcher>()->currentScheme(), touch) << "touch is the default";
    const int money = Money();
    Play({{{"frame", 1}, {"tap", At(SidebarButton("Laser").Center())}}}, 4);
    ASSERT_EQ(ui->state(), HudState::Building);
    const Vector2 cell = ScreenOfCell("Placement/PadOrchard", {0, 0}, "Laser");
    Play({{{"frame", 1}, {"tap", At(cell)}}}, 4);
    ASSERT_EQ(ui->state(), HudState::Building);
    EXPECT_TRUE(ui->IsGhostAtValidPosition());
    EXPECT_EQ(LiveTowerCount(), 0) << "nothing is bought before the confirmation";
    TapWidget("ConfirmPanel/Box/Build");
    EXPECT_EQ(ui->state(), HudState::Normal);
    ASSERT_EQ(LiveTowerCount(), 1);
    EXPECT_EQ(Money(), money - Kind("Laser").purchaseCost());
    EXPECT_TRUE(Ghosts().empty());
}

// A finger drags the tower off the menu: the ghost follows it, and where the finger lifts
// the panel beside the ghost offers Build on a free cell and only Cancel on a taken one.
TEST_F(PlacementByHandTest, AFingerDragsATowerOffTheMenuAndTheConfirmationBuysItOnlyOnAFreeCell) {
    Open();
    Play({{{"frame", 1}, {"tap", At(SidebarButton("Cannon").Center())}}}, 3);
    Play({{{"frame", 1}, {"tap", At(ScreenOfCell("Placement/YardGate", {0, 0}, "Laser"))}}}, 3);
    TapWidget("ConfirmPanel/Box/Build");
    ASSERT_EQ(LiveTowerCount(), 1);

    for (const bool isFree : {false, true}) {
        SCOPED_TRACE(isFree ? "a free cell" : "a taken cell");
        const int money = Money();
        const Vector2 from = SidebarButton("Laser").Center();
        const Vector2 up = from + Vector2{0, 150};
        nlohmann::json drag = {{{"frame", 1}, {"touch", 0}, {"phase", "began"}, {"position", At(from)}}};
        for (int i = 1; i <= 6; ++i)
            drag.push_back({{"frame", 1 + i}, {"touch", 0}, {"phase", "moved"}, {"position", At(from + (up - from) * (i / 6.0f))}});
        Play(drag, 8);
        ASSERT_EQ(ui->state(), HudState::BuildingWithDrag);
        // The first pixels of the drag moved the map: its screen points are taken once it rests.
        Step(60);
        const Vector2 to = ScreenOfCell("Placement/YardGate", {isFree ? 4 : 0, 0}, "Laser");
        drag = nlohmann::json::array();
        for (int i = 1; i <= 6; ++i)
            drag.push_back({{"frame", i}, {"touch", 0}, {"phase", "moved"}, {"position", At(up + (to - up) * (i / 6.0f))}});
        drag.push_back({{"frame", 8}, {"touch", 0}, {"phase", "ended"}, {"position", At(to)}});
        Play(drag, 10);
        EXPECT_EQ(ui->state(), HudState::Building) << "lifted, the ghost waits where it is";
        EXPECT_EQ(ui->IsGhostAtValidPosition(), isFree);
        EXPECT_EQ(LocateWidget(engine, "ConfirmPanel/Box/Build").has_value(), isFree) << "the panel beside the ghost";
        TapWidget(isFree ? "ConfirmPanel/Box/Build" : "InvalidPanel/Box/Cancel");
        EXPECT_EQ(LiveTowerCount(), isFree ? 2 : 1);
        EXPECT_EQ(Money(), money - (isFree ? Kind("Laser").purchaseCost() : 0));
        EXPECT_EQ(ui->state(), HudState::Normal);
        EXPECT_TRUE(Ghosts().empty());
    }
}

TEST_F(PlacementByHandTest, APinchAndAFingerDragMoveTheCameraOnlyInsideItsBounds) {
    Open();
    auto inside = [&] {
        const Rect& b = rig->lookBounds;
        EXPECT_GE(rig->lookPosition.x, b.x - 1e-3f);
        EXPECT_LE(rig->lookPosition.x, b.x + b.width + 1e-3f);
        EXPECT_GE(rig->lookPosition.z, b.y - 1e-3f);
        EXPECT_LE(rig->lookPosition.z, b.y + b.height + 1e-3f);
    };
    // Two fingers moving apart to twice their distance zoom in.
    const float far = rig->zoomDist;
    nlohmann::json pinch = {{{"frame", 1}, {"touch", 0}, {"phase", "began"}, {"position", {540, 360}}},
                            {{"frame", 1}, {"touch", 1}, {"phase", "began"}, {"position", {740, 360}}}};
    for (int i = 1; i <= 10; ++i) {
        pinch.push_back({{"frame", 1 + i}, {"touch", 0}, {"phase", "moved"}, {"position", {540 - 10 * i, 360}}});
        pinch.push_back({{"frame", 1 + i}, {"touch", 1}, {"phase", "moved"}, {"position", {740 + 10 * i, 360}}});
    }
    pinch.push_back({{"frame", 12}, {"touch", 0}, {"phase", "ended"}, {"position", {440, 360}}});
    pinch.push_back({{"frame", 12}, {"touch", 1}, {"phase", "ended"}, {"position", {840, 360}}});
    Play(pinch, 13);
    EXPECT_LT(rig->zoomDist, far);
    EXPECT_GE(rig->zoomDist, rig->nearestZoom - 1.5f) << "the overshoot is damped";
    inside();
    Step(120);
    EXPECT_GE(rig->zoomDist, rig->nearestZoom - 0.01f) << "and springs back";
    EXPECT_LE(rig->zoomDist, rig->furthestZoom + 0.01f);

    // One finger swept across the screen again and again pans to the map's edge and no further.
    for (int sweep = 0; sweep < 6; ++sweep) {
        nlohmann::json drag = {{{"frame", 1}, {"touch", 0}, {"phase", "began"}, {"position", {1100, 600}}}};
        for (int i = 1; i <= 20; ++i)
            drag.push_back({{"frame", 1 + i}, {"touch", 0}, {"phase", "moved"}, {"position", {1100 - 45 * i, 600 - 25 * i}}});
        drag.push_back({{"frame", 22}, {"touch", 0}, {"phase", "ended"}, {"position", {200, 100}}});
        Play(drag, 30);
        inside();
    }
    Step(120);
    inside();
    EXPECT_NEAR(rig->lookPosition.x, rig->lookBounds.x + rig->lookBounds.width, 0.05f) << "dragged right to the edge";
    EXPECT_EQ(LiveTowerCount(), 0) << "moving the map builds nothing";
    EXPECT_EQ(ui->state(), HudState::Normal);
}

// A number key as the player's very first input both switches to the keyboard and mouse
// and picks its tower: the switch happens before the schemes read the frame's keys.
TEST_F(PlacementByHandTest, ANumberKeyAsTheFirstInputPicksItsTower) {
    Open();
    ASSERT_EQ(ui->state(), HudState::Normal);
    Play(R"([{"frame": 1, "key": "Alpha1"}])", 3);
    EXPECT_NE(dynamic_cast<TowerDefenseKeyboardMouseInput*>(ui->Owner().GetComponent<InputSchemeSwitcher>()->currentScheme()),
              nullptr);
    EXPECT_EQ(ui->state(), HudState::Building);
    EXPECT_NE(ui->currentGhost(), nullptr);
}

}  // namespace
}  // namespace hb::test
