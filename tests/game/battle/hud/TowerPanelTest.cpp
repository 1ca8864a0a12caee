// The selected tower's panel on the real battle scene, driven by a scripted mouse: a click
// on a placed tower shows it, its buttons upgrade and sell through the HUD.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <string>

#include "engine/base/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/towers/IPlacementArea.h"
#include "game/battle/towers/Tower.h"
#include "game/battle/towers/TowerLevel.h"
#include "game/battle/towers/TowerLibrary.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/TowerUI.h"
#include "tests/game/battle/ScriptedBattleFixture.h"

namespace hb::test {
namespace {

// Clicks real towers and panel buttons by scripted mouse, so a selection passes through the
// pointer handling and not through a direct call to the HUD.
class TowerPanelTest : public ScriptedBattleFixture {
protected:
    TowerPanelTest() { InstallUi(engine); }
    void ClickTower(Tower& tower) {
        // Aims one unit above the tower's origin, at its body and not at the ground point it
        // stands on. The mouse moves there on frame 1 and clicks on frame 3, so the pointer is
        // already in place when the press comes.
        const Vector3 s = Camera::Main()->WorldToScreenPoint(tower.Owner().GetTransform().Position() + Vector3{0, 1, 0});
        Play({{{"frame", 1}, {"mouseMove", {s.x, s.y}}}, {{"frame", 3}, {"mouseClick", {s.x, s.y}}}}, 5);
    }
    void ClickWidget(const std::string& widget) { Play({{{"frame", 1}, {"click", widget}}}, 4); }
};

TEST_F(TowerPanelTest, AClickedTowerShowsItsPanelWhoseButtonsUpgradeAndSellIt) {
    Load("Battle01");
    Step(2);
    GameUI* ui = GameUI::instance();
    TowerUI* panel = Find<TowerUI>("TowerPanel");
    ASSERT_TRUE(ui && panel);
    Canvas* canvas = panel->Owner().GetComponent<Canvas>();
    level->currency().AddCurrency(1000);
    auto* area = dynamic_cast<IPlacementArea*>(FindArea("Placement/YardGate"));
    const IntVector2 cell{0, 0};
    Tower& tower = Place("Cannon", "Placement/YardGate", cell);
    // Copied, because the last check needs the footprint after the tower has been sold.
    const IntVector2 size = tower.dimensions;
    // Proves that the tower holds the cell now, so that finding it free at the end means the sale
    // released it.
    ASSERT_NE(area->Fits(cell, size), TowerFitStatus::Fits);
    // The camera must rest before screen points are taken.
    Step(120);
    EXPECT_FALSE(canvas->IsEnabled()) << "hidden until a tower is selected";

    ClickTower(tower);
    ASSERT_EQ(ui->currentSelectedTower(), &tower);
    EXPECT_TRUE(canvas->IsEnabled());
    EXPECT_EQ(panel->shownTower(), &tower);
    EXPECT_EQ(Find<TextLabel>("TowerPanel/Box/Name")->text, tower.towerName);
    // The panel counts levels from one and the tower from zero: level 0 shows as "1", and level 1
    // after the upgrade as "2".
    EXPECT_EQ(Find<TextLabel>("TowerPanel/Box/Level/Value")->text, "1");
    // Read before the upgrade, since afterwards the same call would be about the level after that.
    const int upgradeCost = tower.GetCostForNextLevel();
    EXPECT_EQ(Find<TextLabel>("TowerPanel/Box/UpgradeCost/Value")->text, std::to_string(upgradeCost));
    EXPECT_EQ(Find<TextLabel>("TowerPanel/Box/SellValue/Value")->text, std::to_string(tower.GetSellLevel()));

    int money = level->currency().currentCurrency();
    ClickWidget("TowerUpgrade");
    EXPECT_EQ(tower.currentLevel(), 1);
    EXPECT_EQ(level->currency().currentCurrency(), money - upgradeCost);
    EXPECT_FALSE(canvas->IsEnabled()) << "an upgrade closes the panel";

    // The upgrade closed the panel, so the tower has to be clicked again before its sell button
    // can be used.
    ClickTower(tower);
    ASSERT_EQ(ui->currentSelectedTower(), &tower);
    EXPECT_EQ(Find<TextLabel>("TowerPanel/Box/Level/Value")->text, "2");
    // Asked again at the new level and before the sale, so the payout is compared with what the
    // upgraded tower was worth.
    const int sellValue = tower.GetSellLevel();
    money = level->currency().currentCurrency();
    ClickWidget("TowerSell");
    EXPECT_EQ(level->currency().currentCurrency(), money + sellValue);
    EXPECT_EQ(ui->currentSelectedTower(), nullptr);
    EXPECT_FALSE(canvas->IsEnabled());
    EXPECT_EQ(area->Fits(cell, size), TowerFitStatus::Fits) << "the sold tower's cells are free";
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

TEST_F(TowerPanelTest, TheUpgradeButtonTellsWhatTheNextLevelBringsAndGoesAtTheLastLevel) {
    Load("Battle01");
    Step(2);
    Tower& tower = Place("Cannon", "Placement/YardGate", {0, 0});
    Step(120);
    TextLabel* description = Find<TextLabel>("TowerPanel/Box/TowerUpgrade/Description");
    ASSERT_NE(description, nullptr);
    // Each round shows one level and expects the text of the next: shown = 0 needs levels[1], and
    // shown = 1 needs levels[2]. The cannon must therefore have at least three levels.
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE("level " + std::to_string(shown + 1));
        // Sets the level directly and not through the HUD, so the upgrade button's purchase plays
        // no part in this test.
        tower.UpgradeTowerToLevel(shown);
        ClickTower(tower);
        ASSERT_EQ(GameUI::instance()->currentSelectedTower(), &tower);
        std::string expected = tower.levels[static_cast<size_t>(shown) + 1]->upgradeDescription();
        // The panel shows the text in capitals. The cast to unsigned char is needed because
        // toupper is undefined for negative char values.
        for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_FALSE(expected.empty()) << "every level but the first says what it brings";
        EXPECT_EQ(description->text, expected);
        EXPECT_TRUE(description->Owner().ActiveInHierarchy());
        // Clears the selection so that the next click selects the tower anew and fills the panel
        // for its new level.
        GameUI::instance()->DeselectTower();
    }
    // The last valid index is one less than the count: with three levels that is 2.
    tower.UpgradeTowerToLevel(static_cast<int32_t>(tower.levels.size()) - 1);
    ClickTower(tower);
    EXPECT_FALSE(description->Owner().ActiveInHierarchy()) << "no upgrade left: the button and its text go";
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

TEST_F(TowerPanelTest, ATowerAtTheTopOfTheViewKeepsItsWholePanelOnScreen) {
    Load("Battle01");
    Step(122);
    // The pad highest on the screen, where a panel standing above its tower would leave it.
    std::string top;
    // Starts below the screen's bottom edge at 0, so the first pad in view already replaces it and
    // top gets a path.
    float topY = -1;
    for (const char* pad : {"PadCrossroads", "PadOrchard", "PadYardWest", "PadYardEast", "PadHillside", "PadBrook"}) {
        const std::string path = std::string("Placement/") + pad;
        const Vector3 s = Camera::Main()->WorldToScreenPoint(FindArea(path)->Owner().GetTransform().Position());
        // The comma joins both assignments under the one if, so height and path always change
        // together. On a tie the earlier pad stays.
        if (s.y > topY) topY = s.y, top = path;
    }
    Tower& tower = Place("Cannon", top);
    ClickTower(tower);
    ASSERT_EQ(GameUI::instance()->currentSelectedTower(), &tower);
    Step();
    const Rect box = Find<UiRect>("TowerPanel/Box")->ScreenRect();
    const Vector2 screen = engine.GetSystem<UiSystem>()->ScreenSize();
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    // Half a unit of slack on the right and top edges allows for rounding when the panel is held
    // against them; the left and bottom edges get none.
    EXPECT_LE(box.x + box.width, screen.x + 0.5f);
    EXPECT_LE(box.y + box.height, screen.y + 0.5f) << "the panel would stand above the top edge";
    const Vector3 at = Camera::Main()->WorldToScreenPoint(tower.Owner().GetTransform().Position());
    // Screen y grows upwards, so y plus height is the panel's top edge, which must lie under the
    // tower's own point.
    EXPECT_LT(box.y + box.height, at.y) << "it hangs below the tower rather than over it";
}

}  // namespace
}  // namespace hb::test
