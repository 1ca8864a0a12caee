// The panels of tap-to-place on the real battle scene, played with scripted touches: the
// build-info panel slides in with its "Show" clip when a tower is picked and out with
// "Hide" when the placement ends; a tap on a cell shows the confirm panel where the tower
// fits and can be paid for, the cancel-only panel where it cannot, and the confirm panel
// takes over when the money arrives.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundSet.h"
#include "game/battle/towers/IPlacementArea.h"
#include "game/battle/towers/Tower.h"
#include "game/battle/towers/TowerLibrary.h"
#include "game/battle/hud/BuildInfoUI.h"
#include "game/battle/ui/BuildSidebar.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/TowerPlacementGhost.h"
#include "game/battle/ui/TowerSpawnButton.h"
#include "game/ui/MovingCanvas.h"
#include "tests/game/battle/ScriptedBattleFixture.h"

namespace hb::test {
namespace {

using PanelState = BuildInfoUI::AnimationState;

// Finds the placement panels of a loaded battle and plays scripted touches on them. Positions on
// the map are turned into screen points through the main camera, so they hold only while the
// camera is at rest.
class PlacementPanelsTest : public ScriptedBattleFixture {
protected:
    // The UI goes into the engine in the constructor, ahead of the scene that Open loads.
    PlacementPanelsTest() { InstallUi(engine); }
    // May be called again with another scene: each pointer is looked up anew, so none is left
    // pointing into the scene before.
    void Open(const std::string& scene = "Battle01") {
        Load(scene);
        ui = GameUI::instance();
        ASSERT_NE(ui, nullptr);
        info = Find<BuildInfoUI>("BuildInfo/Info");
        panel = Find<UiRect>("BuildInfo/Info/Panel");
        fade = Find<CanvasGroup>("BuildInfo/Info/Panel");
        confirm = Find<MovingCanvas>("ConfirmPanel");
        invalid = Find<MovingCanvas>("InvalidPanel");
        menu = Find<BuildSidebar>("BattleCanvas/BuildMenu");
        ASSERT_TRUE(info && panel && fade && confirm && invalid && menu);
        // Makes sure the panel found by path is the one the HUD drives; otherwise the state checks
        // could watch a panel that never moves.
        ASSERT_EQ(ui->buildInfoUI.Get(), info);
        // The camera must rest before screen points are taken.
        Step(120);
    }
    Tower& Cannon() { return *(*level->towerLibrary)[0]; }
    // Taps the build menu's first button with a finger, as a person would.
    void PickCannon() {
        const Rect r = menu->buttons()[0]->Owner().GetComponent<UiRect>()->ScreenRect();
        Tap({r.x + r.width / 2, r.y + r.height / 2}, 3);
    }
    void Tap(Vector2 at, int frames = 4) {
        // The inner list of string-keyed pairs becomes a JSON object and the outer braces the
        // array of events, here a single tap on frame 1. The frame count decides how much of a
        // running clip has passed when the test looks again.
        Play({{{"frame", 1}, {"tap", {at.x, at.y}}}}, frames);
    }
    void ClickWithFinger(const std::string& widget) { Play({{{"frame", 1}, {"click", widget}, {"with", "touch"}}}, 4); }
    IPlacementArea& Yard() { return *dynamic_cast<IPlacementArea*>(FindArea("Placement/YardGate")); }
    // Tries {0, 0} to {7, 0} and returns the first cell where the cannon fits, so it gives another
    // answer once that cell is built on. With none free it records a failure and returns {0, 0}.
    IntVector2 FreeCell() {
        for (int x = 0; x < 8; ++x)
            if (Yard().Fits({x, 0}, Cannon().dimensions) == TowerFitStatus::Fits) return {x, 0};
        ADD_FAILURE() << "no free cell";
        return {0, 0};
    }
    Vector2 ScreenOf(IntVector2 cell) {
        const Vector3 s = Camera::Main()->WorldToScreenPoint(Yard().GridToWorld(cell, Cannon().dimensions));
        return {s.x, s.y};
    }
    // Checks both panels at once, so a test that expects one also proves that the other is gone.
    void ExpectPanels(bool confirmOn, bool invalidOn) {
        EXPECT_EQ(confirm->canvasEnabled(), confirmOn) << "confirm panel";
        EXPECT_EQ(invalid->canvasEnabled(), invalidOn) << "cancel-only panel";
    }
    int TowerCount() { return static_cast<int>(LiveTowers().size()); }
    // The panel slides and fades in the same clip: the tests expect x -340 with alpha 0 when
    // hidden, and x 24 with alpha 1 when shown.
    void ExpectPanelAt(float x, float alpha) {
        EXPECT_NEAR(panel->anchoredPosition.x, x, 0.05f);
        EXPECT_NEAR(fade->alpha, alpha, 1e-3f);
    }

    GameUI* ui = nullptr;
    BuildInfoUI* info = nullptr;
    UiRect* panel = nullptr;
    CanvasGroup* fade = nullptr;
    MovingCanvas* confirm = nullptr;
    MovingCanvas* invalid = nullptr;
    BuildSidebar* menu = nullptr;
};

TEST_F(PlacementPanelsTest, TheBuildInfoPanelSlidesInWhenATowerIsPickedAndOutWhenThePlacementEnds) {
    Open();
    EXPECT_EQ(info->state(), PanelState::Hidden);
    ExpectPanelAt(-340, 0);

    PickCannon();
    ASSERT_EQ(ui->state(), HudState::Building);
    // PickCannon plays only three frames, so the show clip is still running here.
    EXPECT_EQ(info->state(), PanelState::Showing);
    EXPECT_EQ(Find<TextLabel>("BuildInfo/Info/Panel/Name")->text, Cannon().towerName);
    EXPECT_EQ(Find<TextLabel>("BuildInfo/Info/Panel/Size/Value")->text, "2, 2");
    EXPECT_FALSE(Find<TextLabel>("BuildInfo/Info/Panel/Description")->text.empty());
    Step(20);  // past the clip's 0.25 s
    EXPECT_EQ(info->state(), PanelState::Shown) << "the show clip's end hook";
    ExpectPanelAt(24, 1);

    // The Cancel button sits on the confirm panel, which appears only after a tap on a cell, so
    // the ghost has to be put down before it can be cancelled.
    Tap(ScreenOf(FreeCell()));
    ClickWithFinger("ConfirmPanel/Box/Cancel");
    ASSERT_EQ(ui->state(), HudState::Normal);
    EXPECT_EQ(info->state(), PanelState::Hiding);
    // A few frames into the hide clip, x must lie strictly between its two ends; a panel that
    // jumped straight to -340 or never left 24 would fail.
    Step(4);
    EXPECT_GT(panel->anchoredPosition.x, -340) << "still on its way out";
    EXPECT_LT(panel->anchoredPosition.x, 24);
    Step(20);
    EXPECT_EQ(info->state(), PanelState::Hidden) << "the hide clip's end hook";
    ExpectPanelAt(-340, 0);
    ExpectPanels(false, false);
}

TEST_F(PlacementPanelsTest, PausingDuringAPlacementCancelsItAndThePanelStillSlidesOut) {
    Open();
    PickCannon();
    Step(20);
    ASSERT_EQ(info->state(), PanelState::Shown);
    ClickWithFinger("PauseButton");
    ASSERT_EQ(ui->state(), HudState::Paused);
    EXPECT_FALSE(ui->currentGhost());
    // Pausing sets the time scale to 0, so a clip run on scaled time would stay at its start
    // however many frames pass.
    Step(20);
    EXPECT_EQ(info->state(), PanelState::Hidden) << "the hide clip runs on the real clock";
    ExpectPanelAt(-340, 0);
}

TEST_F(PlacementPanelsTest, ATapOnAFreeCellOffersToBuildAndTheBuildButtonPlacesAndPays) {
    Open();
    PickCannon();
    // This sound set belongs to the spawn button itself, while the Build button further down plays
    // from the scene's "Battle/Sounds".
    const SoundSet* buttonSounds = menu->buttons()[0]->Owner().GetComponent<SoundSet>();
    ASSERT_TRUE(buttonSounds && buttonSounds->Find("button"));
    EXPECT_TRUE(buttonSounds->Find("button")->audio->IsPlaying()) << "the spawn button clicks";
    const int towers = TowerCount();
    const int money = level->currency().currentCurrency();
    const Vector2 at = ScreenOf(FreeCell());
    Tap(at);
    ExpectPanels(true, false);
    const Rect box = Find<UiRect>("ConfirmPanel/Box")->ScreenRect();
    // Screen y grows upwards, so a larger y means higher on the screen.
    EXPECT_GT(box.y, at.y) << "the panel stands above the ghost";
    EXPECT_LT(std::abs(box.x + box.width / 2 - at.x), 1.0f) << "centred over the tap";
    EXPECT_EQ(Find<TextLabel>("ConfirmPanel/Box/Build/Label")->text, "Build");
    EXPECT_EQ(Find<TextLabel>("ConfirmPanel/Box/Cancel/Label")->text, "Cancel");

    ClickWithFinger("ConfirmPanel/Box/Build");
    EXPECT_TRUE(Find<SoundSet>("Battle/Sounds")->Find("button")->audio->IsPlaying()) << "the Build button clicks";
    EXPECT_EQ(ui->state(), HudState::Normal);
    EXPECT_EQ(TowerCount(), towers + 1);
    EXPECT_EQ(level->currency().currentCurrency(), money - Cannon().purchaseCost());
    ExpectPanels(false, false);
    // The click plays only four frames, so the panel is still sliding out although the tower is
    // already built and paid for.
    EXPECT_EQ(info->state(), PanelState::Hiding);
}

TEST_F(PlacementPanelsTest, AnUnaffordableTapOffersOnlyCancelChangesNothingAndTurnsValidWhenMoneyArrives) {
    Open();
    Currency& money = level->currency();
    PickCannon();
    ASSERT_EQ(ui->state(), HudState::Building);
    // Leaves exactly one less than the price: with 10 in hand and a price of 4, 7 is spent and 3
    // remain. The cannon is picked first, while the money still covers it.
    money.TryPurchase(money.currentCurrency() - Cannon().purchaseCost() + 1);
    const int left = money.currentCurrency();
    const int towers = TowerCount();
    const IntVector2 cell = FreeCell();
    Tap(ScreenOf(cell));
    ExpectPanels(false, true);
    EXPECT_EQ(Find<TextLabel>("InvalidPanel/Box/Reason")->text, "Can't build");
    EXPECT_EQ(Find<TextLabel>("InvalidPanel/Box/Cancel/Label")->text, "Cancel");
    EXPECT_EQ(ui->state(), HudState::Building);
    EXPECT_EQ(money.currentCurrency(), left);
    EXPECT_EQ(TowerCount(), towers);
    // A ghost resting on a cell must not occupy it; only a purchase does.
    EXPECT_EQ(Yard().Fits(cell, Cannon().dimensions), TowerFitStatus::Fits) << "the cell stays free";

    // Brings the balance to exactly the price. No frame runs before the next check, so the panels
    // must swap in response to the currency change itself and not on a later update.
    money.AddCurrency(1);
    ExpectPanels(true, false);
    // The confirm panel has only just been switched on, so a frame runs before its rectangle is
    // measured.
    Step();
    const Rect box = Find<UiRect>("ConfirmPanel/Box")->ScreenRect();
    EXPECT_LT(std::abs(box.x + box.width / 2 - ScreenOf(cell).x), 1.0f) << "over the ghost's cell";
    ClickWithFinger("ConfirmPanel/Box/Build");
    EXPECT_EQ(TowerCount(), towers + 1);
    // The balance equalled the price, so paying leaves nothing.
    EXPECT_EQ(money.currentCurrency(), 0);
}

TEST_F(PlacementPanelsTest, AFingerDraggingATowerOffTheMenuIsOfferedAPanelWhereItLifts) {
    Open();
    const Rect r = menu->buttons()[0]->Owner().GetComponent<UiRect>()->ScreenRect();
    const Vector2 from{r.x + r.width / 2, r.y + r.height / 2};
    const Vector2 to = ScreenOf(FreeCell());
    nlohmann::json events = {{{"frame", 1}, {"touch", 0}, {"phase", "began"}, {"position", {from.x, from.y}}}};
    // Ten even moves on frames 2 to 11 carry the finger from the button to the cell: i = 5 falls
    // on frame 6, halfway, and i = 10 ends exactly on the target. The lift follows on frame 12,
    // and playing 14 frames leaves two more for the HUD to react.
    for (int i = 1; i <= 10; ++i) {
        const Vector2 p = from + (to - from) * (static_cast<float>(i) / 10);
        events.push_back({{"frame", 1 + i}, {"touch", 0}, {"phase", "moved"}, {"position", {p.x, p.y}}});
    }
    events.push_back({{"frame", 12}, {"touch", 0}, {"phase", "ended"}, {"position", {to.x, to.y}}});
    Play(events, 14);
    ASSERT_EQ(ui->state(), HudState::Building) << "lifting the finger returns to tap-to-place";
    // The finger panned the map until it left the button, so where the ghost landed decides.
    const bool valid = ui->IsGhostAtValidPosition() && ui->IsValidPurchase();
    // Whichever way the position and the price turn out, exactly one of the two panels must be
    // showing.
    ExpectPanels(valid, !valid);
}

TEST_F(PlacementPanelsTest, ATapOnATakenCellOffersOnlyCancel) {
    Open();
    const IntVector2 cell = FreeCell();
    // The cell is chosen before it is filled, because FreeCell would no longer return it
    // afterwards. The money is read only after this, so the final comparison covers the cancelled
    // placement alone.
    Place("Cannon", "Placement/YardGate", cell);
    PickCannon();
    const int money = level->currency().currentCurrency();
    Tap(ScreenOf(cell));
    ExpectPanels(false, true);
    ClickWithFinger("InvalidPanel/Box/Cancel");
    EXPECT_EQ(ui->state(), HudState::Normal);
    EXPECT_EQ(level->currency().currentCurrency(), money);
    ExpectPanels(false, false);
}

TEST_F(PlacementPanelsTest, BothBattlesCarryThePanels) {
    for (const char* scene : {"Battle01", "Battle02"}) {
        SCOPED_TRACE(scene);
        // The first round ends with its placement still open; loading the next scene replaces it,
        // and Open fetches the new scene's panels.
        Open(scene);
        PickCannon();
        EXPECT_EQ(info->state(), PanelState::Showing);
        Step(20);
        EXPECT_EQ(info->state(), PanelState::Shown);
    }
}

}  // namespace
}  // namespace hb::test
