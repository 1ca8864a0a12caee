// Whole battles on the real scenes played by a scripted person with the mouse and keys:
// towers bought on the pads, the waves started with the button, the end screen's stars
// in the save file on disk, and the three ways on from it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/battle/hud/TowerPlacementGhost.h"
#include "tests/game/battle/BattlePlayerFixture.h"

namespace hb::test {
namespace {

// A whole battle at 50 frames a second lasts well under this.
constexpr int k_BattleFrames = 50 * 60 * 4;

// One tower bought by hand.
struct Build {
    const char* kind;
    const char* area;
    IntVector2 cell;
};
// What the starting money buys. The meadow: lasers on five pads, a missile tower by the
// yard, a cannon and a laser on the yard's gate.
const std::vector<Build> k_Meadow = {
    {"Laser", "Placement/PadCrossroads", {0, 0}}, {"Laser", "Placement/PadOrchard", {0, 0}},
    {"Laser", "Placement/PadHillside", {0, 0}},   {"Laser", "Placement/PadBrook", {0, 0}},
    {"Laser", "Placement/PadYardWest", {0, 0}},   {"Missile", "Placement/PadYardEast", {0, 0}},
    {"Cannon", "Placement/YardGate", {0, 0}},     {"Laser", "Placement/YardGate", {6, 0}}};
// The river: lasers on every pad and at both bridges, a missile tower, a slow field and a
// cannon on the south field.
const std::vector<Build> k_River = {
    {"Laser", "Placement/PadWestBank", {0, 0}},    {"Laser", "Placement/PadEastBank", {0, 0}},
    {"Laser", "Placement/PadWestLanding", {0, 0}}, {"Laser", "Placement/PadEastLanding", {0, 0}},
    {"Laser", "Placement/PadShallows", {0, 0}},    {"Laser", "Placement/WestBridgeGate", {0, 0}},
    {"Laser", "Placement/EastBridgeGate", {2, 0}}, {"Missile", "Placement/SouthField", {0, 0}},
    {"SlowField", "Placement/SouthField", {3, 0}}, {"Cannon", "Placement/SouthField", {6, 0}}};

class PlayedBattleTest : public BattlePlayerFixture {
protected:
    // The mouse arrives: the keyboard-and-mouse scheme takes over from touch.
    void TakeTheMouse() {
        Play(R"([{"frame": 1, "mouseMove": [600, 300]}, {"frame": 2, "mouseMove": [640, 360]}])", 3);
    }
    // Buys the plan's towers with keys and clicks; every one is bought and paid.
    void Fortify(const std::vector<Build>& plan) {
        int money = level->currency().currentCurrency();
        for (const Build& b : plan) {
            SCOPED_TRACE(b.area);
            BuildWithMouse(b.kind, b.area, b.cell);
            money -= Kind(b.kind).purchaseCost();
            EXPECT_EQ(level->currency().currentCurrency(), money);
        }
        EXPECT_EQ(LiveTowerCount(), static_cast<int>(plan.size()));
    }
    void StartTheWaves() { ClickWidget("BattleCanvas/StartWaves"); }
    // Starts the waves and plays until the battle ends in `outcome`: the end screen is open
    // over the frozen field with `headline`, and the outcome's effect is heard.
    void PlayItOut(LevelState outcome, const std::string& headline) {
        StartTheWaves();
        ASSERT_TRUE(PlayToTheEnd(k_BattleFrames));
        ASSERT_EQ(level->levelState(), outcome);
        EXPECT_TRUE(EndScreen()->endGameCanvas->IsEnabled());
        EXPECT_EQ(ui->state(), HudState::GameOver);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
        EXPECT_EQ(EndScreen()->endGameMessageText->text, headline);
        EXPECT_TRUE(Playing(outcome == LevelState::Win ? "victory" : "defeat"));
    }
    // A fresh battle on the same scene: nothing built, the end screen shut, time running.
    void ExpectAFreshBattle(const std::string& scene) {
        EXPECT_EQ(engine.Scenes().ActiveSceneName(), scene);
        ASSERT_TRUE(LevelManager::instanceExists());
        level = LevelManager::instance();
        EXPECT_FALSE(level->isGameOver());
        EXPECT_EQ(LiveTowerCount(), 0);
        EXPECT_FALSE(EndScreen()->endGameCanvas->IsEnabled());
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    }
};

// Each battle won by hand: its stars shown and saved; Next leads from the meadow to the
// river and is not offered after the river, the catalogue's last level.
TEST_F(PlayedBattleTest, ABattleWonByHandIsSavedWithItsStarsAndNextLeadsOnWhileThereIsANextLevel) {
    struct Case {
        const char* scene;
        const std::vector<Build>* plan;
        const char* levelId;
        const char* headline;
        const char* next;  // empty for the last level
    };
    for (const Case& c : {Case{"Battle01", &k_Meadow, "meadow-siege", "MEADOW SIEGE COMPLETE!", "Battle02"},
                          Case{"Battle02", &k_River, "river-crossing", "RIVER CROSSING COMPLETE!", ""}}) {
        SCOPED_TRACE(c.scene);
        OpenFromMenu(c.scene);
        TakeTheMouse();
        Fortify(*c.plan);
        ASSERT_NO_FATAL_FAILURE(PlayItOut(LevelState::Win, c.headline));
        const int stars = EndScreen()->CalculateFinalScore();
        EXPECT_GE(stars, 1);
        EXPECT_EQ(StarsShown(), stars);
        EXPECT_EQ(GameManager::instance()->GetStarsForLevel(c.levelId), stars);
        EXPECT_EQ(SavedStars(c.levelId), stars);

        const bool hasNext = *c.next != '\0';
        EXPECT_EQ(EndScreen()->nextLevelButton->Owner().ActiveSelf(), hasNext);
        if (!hasNext) continue;
        ClickWidget("EndGame/Panel/Next");
        ExpectAFreshBattle(c.next);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PlayedBattleTest, RetryAfterAWinPlaysAgainAndALossThenKeepsTheBetterScoreAndMenuLeaves) {
    OpenFromMenu("Battle01");
    TakeTheMouse();
    Fortify(k_Meadow);
    ASSERT_NO_FATAL_FAILURE(PlayItOut(LevelState::Win, "MEADOW SIEGE COMPLETE!"));
    const int won = SavedStars("meadow-siege");
    ASSERT_GE(won, 1);

    ClickWidget("EndGame/Panel/Retry");
    ExpectAFreshBattle("Battle01");
    Attach();
    ASSERT_NO_FATAL_FAILURE(PlayItOut(LevelState::Lose, "MEADOW SIEGE FAILED!"));
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_EQ(SavedStars("meadow-siege"), won) << "a defeat never lowers the best score";

    ClickWidget("EndGame/Panel/Menu");
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "MainMenu");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

// Without a tower the raiders reach the stables: the loss is recorded with no stars, the
// next battle is not offered, and Retry plays the same battle again.
TEST_F(PlayedBattleTest, ABattleLostWithoutTowersRecordsNoStarsAndRetryPlaysItAgain) {
    struct Case {
        const char* scene;
        const char* levelId;
        const char* headline;
    };
    for (const Case& c : {Case{"Battle01", "meadow-siege", "MEADOW SIEGE FAILED!"},
                          Case{"Battle02", "river-crossing", "RIVER CROSSING FAILED!"}}) {
        SCOPED_TRACE(c.scene);
        OpenFromMenu(c.scene);
        ASSERT_NO_FATAL_FAILURE(PlayItOut(LevelState::Lose, c.headline));
        EXPECT_EQ(StarsShown(), 0);
        EXPECT_FALSE(EndScreen()->nextLevelButton->Owner().ActiveSelf());
        EXPECT_TRUE(GameManager::instance()->IsLevelCompleted(c.levelId));
        EXPECT_EQ(SavedStars(c.levelId), 0);
        // The screen's shade covers the pause button: the lost battle stays frozen.
        ClickWidget("PauseControl/PauseButton");
        EXPECT_EQ(ui->state(), HudState::GameOver);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 0);

        ClickWidget("EndGame/Panel/Retry");
        ExpectAFreshBattle(c.scene);
    }
}

// The window check's player (tests/e2e/battle01_win.json: the mouse arrives, then keys and
// clicks on the pads' screen points and the start button) still wins the meadow with
// every tower bought.
TEST_F(PlayedBattleTest, TheWindowChecksScriptedPlayerStillWinsTheMeadow) {
    Load("Battle01");
    script->LoadFile(HB_SOURCE_DIR "/tests/e2e/battle01_win.json");
    ui = GameUI::instance();
    ASSERT_TRUE(PlayToTheEnd(k_BattleFrames));
    EXPECT_EQ(level->levelState(), LevelState::Win);
    EXPECT_EQ(LiveTowerCount(), static_cast<int>(k_Meadow.size())) << "a click missed its pad";
    EXPECT_GE(StarsShown(), 1) << "the window check looks for a gold first star";
    EXPECT_TRUE(EndScreen()->nextLevelButton->Owner().ActiveSelf());
}

// The battle ends while the player holds a tower to place: the ghost goes and the field
// freezes; the end screen going (the scene unloading) lets time run again.
TEST_F(PlayedBattleTest, TheEndCancelsATowerBeingPlacedAndTheScreenGoingThawsTheField) {
    OpenFromMenu("Battle01");
    StartTheWaves();
    Play(R"([{"frame": 1, "mouseMove": [640, 360]}, {"frame": 3, "key": "Alpha1"}])", 5);
    ASSERT_EQ(ui->state(), HudState::Building);
    ASSERT_TRUE(PlayToTheEnd(k_BattleFrames));
    Step();
    EXPECT_EQ(ui->state(), HudState::GameOver);
    EXPECT_EQ(ui->currentGhost(), nullptr);
    EXPECT_TRUE(engine.FindComponents<TowerPlacementGhost>().empty());

    engine.Destroy(&EndScreen()->Owner());
    Step();
    EXPECT_EQ(ui->state(), HudState::Normal);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

}  // namespace
}  // namespace hb::test
