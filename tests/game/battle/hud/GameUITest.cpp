/*
 * These tests drive the battle HUD by direct calls on the loaded "Battle01" scene and check its
 * state, ghost, selected tower, the currency and the sounds. Open comes first in each test,
 * because the helpers and the test bodies work through the pointers it fills in. A placement
 * follows one path: enter build mode with the library's first tower, aim an invented touch at a
 * cell of the yard, then buy. Prices and counts are compared with values read just before the
 * action, so the tests don't depend on the scene's starting money or towers.
 */
#include "game/battle/hud/GameUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/base/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Time.h"
#include "game/battle/towers/IPlacementArea.h"
#include "game/battle/towers/Tower.h"
#include "game/battle/towers/TowerLibrary.h"
#include "game/battle/hud/PointerInfo.h"
#include "game/battle/hud/TowerPlacementGhost.h"
#include "game/audio/SoundSet.h"
#include "tests/game/battle/TowerBattleSupport.h"

namespace hb::test {
namespace {

class GameUITest : public TowerBattleFixture {
protected:
    void Open() {
        Load("Battle01");
        ui = GameUI::instance();
        ASSERT_NE(ui, nullptr);
        Step();
        library = level->towerLibrary.Get();
    }
    // A finger at the screen point of `world`.
    TouchInfo FingerAt(Vector3 world) {
        // Start, previous and current position are all the same point, so the touch carries no
        // movement and reads as a finger held still.
        TouchInfo touch;
        const Vector3 s = Camera::Main()->WorldToScreenPoint(world);
        touch.currentPosition = touch.previousPosition = touch.startPosition = {s.x, s.y};
        return touch;
    }
    Vector3 CellCentre(IntVector2 cell) {
        auto* area = dynamic_cast<IPlacementArea*>(FindArea("Placement/YardGate"));
        // The position depends on the footprint as well as the cell. The first library tower's
        // dimensions are used here and in FreeCell, so tests that aim with these helpers must
        // place that same tower.
        return area->GridToWorld(cell, (*library)[0]->dimensions);
    }
    IntVector2 FreeCell() {
        auto* area = dynamic_cast<IPlacementArea*>(FindArea("Placement/YardGate"));
        // Only the first eight cells of row 0 are tried, and the first that fits wins: with {0, 0}
        // and {1, 0} refused the answer is {2, 0}. The result changes once a tower stands there,
        // so a test that returns to a cell must keep the value. If none fits, the test is marked
        // failed but goes on with {0, 0}.
        for (int x = 0; x < 8; ++x)
            if (area->Fits({x, 0}, (*library)[0]->dimensions) == TowerFitStatus::Fits) return {x, 0};
        ADD_FAILURE() << "no free cell";
        return {0, 0};
    }
    // Each call fails with its message and leaves the state as it was.
    template <size_t N>
    void ExpectRefused(const std::pair<const char*, std::function<void()>> (&calls)[N], HudState state) {
        // The calls run in order on one HUD, so a call that got through could disturb those after
        // it. The trace names the message at fault, the text must match exactly, and the state is
        // compared whether or not the call threw.
        for (const auto& [message, call] : calls) {
            SCOPED_TRACE(message);
            try {
                call();
                ADD_FAILURE() << "no error";
            } catch (const InvalidOperationError& e) {
                EXPECT_STREQ(e.what(), message);
            }
            EXPECT_EQ(ui->state(), state);
        }
    }
    // Meant for differences before and after an action; the cast lets the count be compared with
    // plain int sums.
    int TowerCount() { return static_cast<int>(engine.FindComponents<Tower>().size()); }

    GameUI* ui = nullptr;
    TowerLibrary* library = nullptr;
};

TEST_F(GameUITest, TheBattleHudIsThePauseMenusHudAndPausingStopsTime) {
    Open();
    EXPECT_EQ(PauseHud::Current(), ui);
    std::vector<std::pair<HudState, HudState>> seen;
    // Records each change as an (old, new) pair in the order raised, so the test can check the
    // sequence and not just the final state.
    ui->stateChanged().Subscribe([&](HudState a, HudState b) { seen.emplace_back(a, b); });
    ui->Pause();
    EXPECT_EQ(ui->state(), HudState::Paused);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
    ui->Pause();
    EXPECT_EQ(seen.size(), 1u) << "setting the state it has raises nothing";
    ui->Unpause();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    ui->SetToBuildMode((*library)[0]);
    ui->Pause();
    // The first three pairs come from Pause, Unpause and SetToBuildMode. The last Pause alone
    // raises two: cancelling the ghost reports Building to Normal, then the pause reports
    // Building, not Normal, as the state it left. A listener can't assume that each old state
    // equals the new state before it.
    const std::vector<std::pair<HudState, HudState>> expected = {
        {HudState::Normal, HudState::Paused}, {HudState::Paused, HudState::Normal},
        {HudState::Normal, HudState::Building}, {HudState::Building, HudState::Normal},
        {HudState::Building, HudState::Paused}};
    EXPECT_EQ(seen, expected) << "pausing tap-to-place cancels the ghost first";
    EXPECT_EQ(ui->currentGhost(), nullptr);
}

TEST_F(GameUITest, OperationsOutsideTheirStatesFailWithTheirMessages) {
    Open();
    Tower* tower = (*library)[0];
    TouchInfo touch;
    // Exact wording matters, down to the article: the two BuyTower overloads differ only in "Build
    // Mode" and "a Build Mode". Upgrade and sell are allowed in Normal, so here they get past the
    // state check and fail because no tower is selected.
    const std::pair<const char*, std::function<void()>> normalOnly[] = {
        {"Trying to return to Build With Dragging Mode when not in Build Mode", [&] { ui->ChangeToDragMode(); }},
        {"Trying to return to Build Mode when not in Drag Mode", [&] { ui->ReturnToBuildMode(); }},
        {"Can't cancel out of ghost placement when not in the building state.", [&] { ui->CancelGhostPlacement(); }},
        {"Trying to buy towers when not in Build Mode", [&] { ui->BuyTower(); }},
        {"Trying to buy towers when not in a Build Mode", [&] { ui->BuyTower(UIPointer{}); }},
        {"Trying to place tower when not in a Build Mode", [&] { ui->PlaceTower(); }},
        {"Trying to check ghost position when not in a build mode", [&] { (void)ui->IsGhostAtValidPosition(); }},
        {"Trying to check ghost position when not in a build mode", [&] { (void)ui->IsValidPurchase(); }},
        {"Trying to get ghost position when not in a Build Mode", [&] { (void)ui->GetGhostPosition(); }},
        {"Trying to move ghost when not in Build Mode", [&] { ui->MoveGhostToCenter(); }},
        {"Trying to tap on ghost tower when not in Build Mode", [&] { (void)ui->IsPointerOverGhost(touch); }},
        {"Trying to move the tower ghost when we don't have one", [&] { ui->TryMoveGhost(touch, false); }},
        {"Selected Tower is null", [&] { ui->UpgradeSelectedTower(); }},
        {"Selected Tower is null", [&] { ui->SellSelectedTower(); }},
    };
    ExpectRefused(normalOnly, HudState::Normal);
    ui->SetToBuildMode(tower);
    // Still nothing is selected, yet upgrade and sell now complain about the state, which shows
    // that the state is checked before the selection. For the same reason SelectTower(nullptr)
    // reports the state and not the null.
    const std::pair<const char*, std::function<void()>> buildingForbidden[] = {
        {"Trying to enter Build mode when not in Normal mode", [&] { ui->SetToBuildMode(tower); }},
        {"Trying to enter drag mode when not in Normal mode", [&] { ui->SetToDragMode(tower); }},
        {"Trying to select towers outside of Normal state", [&] { ui->TrySelectTower(touch); }},
        {"Trying to select whilst not in a normal state", [&] { ui->SelectTower(nullptr); }},
        {"Trying to deselect tower whilst not in Normal state", [&] { ui->DeselectTower(); }},
        {"Trying to upgrade whilst not in Normal state", [&] { ui->UpgradeSelectedTower(); }},
        {"Trying to sell tower whilst not in Normal state", [&] { ui->SellSelectedTower(); }},
    };
    ExpectRefused(buildingForbidden, HudState::Building);
}

TEST_F(GameUITest, AGhostOnAFreeCellIsBoughtByConfirmationAndTheMoneyIsPaid) {
    Open();
    Tower* cannon = (*library)[0];
    level->currency().AddCurrency(1000);
    const int money = level->currency().currentCurrency();
    const int towers = TowerCount();
    // Kept for the second attempt below, since FreeCell would skip the cell once the tower stands
    // on it.
    const IntVector2 cell = FreeCell();
    ui->SetToBuildMode(cannon);
    ui->TryMoveGhost(FingerAt(CellCentre(cell)), false);
    ASSERT_TRUE(ui->IsGhostAtValidPosition());
    EXPECT_TRUE(ui->IsValidPurchase());
    // Only x is compared, and without tolerance, so a ghost still gliding towards the cell would
    // fail.
    EXPECT_FALSE(ui->currentGhost()->Owner().GetTransform().Position().x != CellCentre(cell).x)
        << "the ghost jumps to its first spot";
    ui->BuyTower();
    EXPECT_EQ(ui->state(), HudState::Normal);
    EXPECT_EQ(TowerCount(), towers + 1);
    EXPECT_EQ(level->currency().currentCurrency(), money - cannon->purchaseCost());
    Step();
    ui->SetToBuildMode(cannon);
    ui->TryMoveGhost(FingerAt(CellCentre(cell)), false);
    EXPECT_FALSE(ui->IsGhostAtValidPosition()) << "the cell is taken now";
    // Unlike a call in the wrong state, buying on a taken cell throws nothing; it simply adds no
    // tower.
    ui->BuyTower();
    EXPECT_EQ(TowerCount(), towers + 1);
}

TEST_F(GameUITest, AnUnaffordableGhostTurnsValidOnceWhenMoneyArrives) {
    Open();
    Tower* cannon = (*library)[0];
    Currency& money = level->currency();
    // Spends the whole balance, so the price added later brings it exactly to the cost.
    money.TryPurchase(money.currentCurrency());
    ui->SetToBuildMode(cannon);
    int becameValid = 0;
    // Subscribed before the ghost reaches a cell, so a signal raised too early, while the money is
    // still missing, would be counted too.
    ui->ghostBecameValid.Subscribe([&] { ++becameValid; });
    ui->TryMoveGhost(FingerAt(CellCentre(FreeCell())), false);
    EXPECT_TRUE(ui->IsGhostAtValidPosition());
    EXPECT_FALSE(ui->IsValidPurchase());
    ui->BuyTower();
    EXPECT_EQ(ui->state(), HudState::Building) << "a purchase that fails changes nothing";
    // The first addition takes the balance from 0 to the exact cost and makes the ghost valid. The
    // extra 1 changes the balance but not the validity, so the count must stay at one.
    money.AddCurrency(cannon->purchaseCost());
    money.AddCurrency(1);
    EXPECT_TRUE(ui->IsValidPurchase());
    EXPECT_EQ(becameValid, 1);
}

TEST_F(GameUITest, ASelectedTowerIsSoldAndASelectedTowerKilledWhileBuildingLeavesCleanly) {
    Open();
    Tower& sold = Place("Cannon", "Placement/PadOrchard");
    Step();
    const int money = level->currency().currentCurrency();
    ui->SelectTower(&sold);
    EXPECT_EQ(ui->currentSelectedTower(), &sold);
    ui->SellSelectedTower();
    EXPECT_EQ(ui->currentSelectedTower(), nullptr);
    EXPECT_EQ(level->currency().currentCurrency(), money + sold.GetSellLevel());

    Tower& killed = Place("Cannon", "Placement/PadCrossroads");
    Step();
    ui->SelectTower(&killed);
    ui->SetToBuildMode((*library)[0]);
    // DeselectTower refuses to work in Building, so the death of a tower has to leave the
    // selection empty without that error and without ending the placement.
    killed.KillTower();
    Step();
    EXPECT_EQ(ui->currentSelectedTower(), nullptr);
    EXPECT_EQ(ui->state(), HudState::Building);
}

TEST_F(GameUITest, PlacingUpgradingAndSellingATowerEachPlayTheirSound) {
    Open();
    SoundSet* sounds = Find<SoundSet>("Battle/Sounds");
    ASSERT_NE(sounds, nullptr);
    // A missing sound or audio source gives -1, which fails the checks for 0 as well as those for
    // 1, so silence can't pass for a sound that merely hasn't played.
    auto played = [&](const char* fx) {
        SimpleFXSynth* synth = sounds->Find(fx);
        return synth && synth->audio ? synth->audio->ActiveOneShots() : -1;
    };
    level->currency().AddCurrency(5000);
    const IntVector2 cell = FreeCell();
    ui->SetToBuildMode((*library)[0]);
    ui->TryMoveGhost(FingerAt(CellCentre(cell)), false);
    ui->BuyTower();
    EXPECT_EQ(played("towerPlace"), 1);
    EXPECT_EQ(played("towerUpgrade"), 0);

    // This second tower bypasses BuyTower, so two towers have appeared by the end but the
    // placement sound must still count one.
    Tower& tower = Place("Cannon", "Placement/PadOrchard");
    Step();
    ui->SelectTower(&tower);
    ui->UpgradeSelectedTower();
    EXPECT_EQ(played("towerUpgrade"), 1);
    // Selected again because SellSelectedTower throws when no tower is selected.
    ui->SelectTower(&tower);
    ui->SellSelectedTower();
    EXPECT_EQ(played("towerSell"), 1);
    EXPECT_EQ(played("towerPlace"), 1) << "placing by code is no purchase";
}

}  // namespace
}  // namespace hb::test
