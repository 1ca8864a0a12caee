/*
 * Checks that the battle HUD tracks the live level: the money, wave and base health labels, the
 * tower buttons and the wave progress bar. Each test loads a battle scene, steps two frames, looks
 * its widgets up by path, then changes the level directly and compares what the widget shows with
 * what the level reports. Several checks run with no frame between the change and the comparison,
 * so those widgets have to react to the change itself and not to a later update.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/battle/towers/TowerLibrary.h"
#include "game/battle/ui/BuildSidebar.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/TowerPlacementGhost.h"
#include "game/battle/ui/TowerSpawnButton.h"
#include "game/battle/waves/WaveManager.h"
#include "tests/game/battle/BattleSceneFixture.h"

namespace hb::test {
namespace {

class BattleCountersTest : public BattleSceneFixture {};

TEST_F(BattleCountersTest, MoneyWaveAndBaseHealthFollowTheBattle) {
    Load("Battle01");
    Step(2);
    TextLabel* money = Find<TextLabel>("BattleCanvas/Money");
    TextLabel* wave = Find<TextLabel>("BattleCanvas/Wave");
    TextLabel* health = Find<TextLabel>("BattleCanvas/BaseHealth");
    ASSERT_TRUE(money && wave && health);
    EXPECT_EQ(money->text, std::to_string(level->currency().currentCurrency()));
    EXPECT_FALSE(wave->Owner().ActiveSelf()) << "hidden until the first wave";
    EXPECT_EQ(health->text, "100");
    level->currency().AddCurrency(25);
    // No Step comes between AddCurrency and this check, so a label that refreshed once a frame
    // would still show the old amount here.
    EXPECT_EQ(money->text, std::to_string(level->currency().currentCurrency()));
    level->BuildingCompleted();
    ASSERT_TRUE(StepUntil([&] { return wave->Owner().ActiveSelf(); }, 400));
    EXPECT_EQ(wave->text, "1/" + std::to_string(level->waveManager()->totalWaves()));
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

TEST_F(BattleCountersTest, TheBuildMenuOffersEveryTowerAndGreysOutWhatTheMoneyCannotBuy) {
    Load("Battle01");
    Step(2);
    BuildSidebar* menu = Find<BuildSidebar>("BattleCanvas/BuildMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->buttons().size(), level->towerLibrary->Count());
    Currency& money = level->currency();
    // Spending exactly the current balance leaves nothing, so each button has to go grey. The 1000
    // added below must cover the dearest tower in the library, or the second loop fails.
    money.TryPurchase(money.currentCurrency());
    for (const auto& b : menu->buttons()) EXPECT_FALSE(b->buyButton->interactable);
    money.AddCurrency(1000);
    for (const auto& b : menu->buttons()) EXPECT_TRUE(b->buyButton->interactable);
    GameUI* ui = GameUI::instance();
    menu->OnButtonTapped(menu->buttons()[0]->tower());
    EXPECT_EQ(ui->state(), HudState::Building);
    menu->OnButtonDraggedOff(menu->buttons()[1]->tower());
    EXPECT_EQ(ui->currentGhost()->controller.Get(), menu->buttons()[0]->tower()) << "dragging off while placing does nothing";
    menu->OnButtonTapped(menu->buttons()[1]->tower());
    EXPECT_EQ(ui->state(), HudState::Building);
    EXPECT_EQ(ui->currentGhost()->controller.Get(), menu->buttons()[1]->tower()) << "another tap swaps the ghost";
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

TEST_F(BattleCountersTest, TheWaveBarFillsWithTheWavesProgress) {
    Load("Battle01");
    Step(2);
    Image* fill = Find<Image>("BattleCanvas/Wave/Progress/Fill");
    ASSERT_NE(fill, nullptr);
    level->BuildingCompleted();
    WaveManager* waves = level->waveManager();
    ASSERT_TRUE(StepUntil([&] { return waves->waveProgress() > 0.05f; }, 3000));
    Step();
    EXPECT_NEAR(fill->fillAmount, waves->waveProgress(), 0.02f);
    // The wait above ends past 0.05 and the bar may differ by 0.02, so a bar stuck at zero would
    // already fail the comparison before this line.
    EXPECT_GT(fill->fillAmount, 0);
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

// Battle02 has two stables; the counter shows their total, so a hit on either must show.
TEST_F(BattleCountersTest, BaseHealthShowsTheTotalAfterAHitOnAnyBase) {
    Load("Battle02");
    Step(2);
    TextLabel* health = Find<TextLabel>("BattleCanvas/BaseHealth");
    ASSERT_NE(health, nullptr);
    // With a single base the loop below would still pass, yet it would not show that the label
    // adds up several bases.
    ASSERT_GE(level->playerHomeBases().size(), 2u);
    for (size_t i = 0; i < level->playerHomeBases().size(); ++i) {
        SCOPED_TRACE("base " + std::to_string(i));
        PlayerHomeBase* base = level->playerHomeBases()[i].Get();
        ASSERT_NE(base, nullptr);
        // Copied before the hit, because the label's text changes in place. Comparing against this
        // copy proves that the hit on this base moved the label, and the comparison with the
        // level's total then proves that it moved to the right number.
        const std::string before = health->text;
        base->TakeDamage(7, base->position(), nullptr);
        EXPECT_NE(health->text, before);
        EXPECT_EQ(health->text, FormatFloat(level->GetAllHomeBasesHealth()));
    }
}

}  // namespace
}  // namespace hb::test
