// Whole battles on the real scenes played by a scripted person with the mouse and keys:
// towers bought on the pads, the waves started with the button, the end screen's stars
// in the save file on disk, and the three ways on from it.
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "tests/game/battle/BattlePlayerFixture.h"

namespace hb::test {
namespace {

// A whole battle at 50 frames a second lasts well under this.
constexpr int k_BattleFrames = 50 * 60 * 4;

class PlayedBattleTest : public BattlePlayerFixture {
protected:
    // The mouse arrives: the keyboard-and-mouse scheme takes over from touch.
    void TakeTheMouse() {
        Play(R"([{"frame": 1, "mouseMove": [600, 300]}, {"frame": 2, "mouseMove": [640, 360]}])", 3);
    }
    // What the starting money buys on the meadow: lasers on five pads, a missile tower by
    // the yard and a cannon and a laser on the yard's gate.
    void FortifyTheMeadow() {
        for (const char* pad : {"Placement/PadCrossroads", "Placement/PadOrchard", "Placement/PadHillside",
                                "Placement/PadBrook", "Placement/PadYardWest"})
            BuildWithMouse("Laser", pad);
        BuildWithMouse("Missile", "Placement/PadYardEast");
        BuildWithMouse("Cannon", "Placement/YardGate", {0, 0});
        BuildWithMouse("Laser", "Placement/YardGate", {6, 0});
    }
    void StartTheWaves() { ClickWidget("BattleCanvas/StartWaves"); }
    std::string Headline() { return EndScreen()->endGameMessageText->text; }
    // The end screen is open over a frozen battle.
    void ExpectTheEndScreenOpen() {
        EXPECT_TRUE(EndScreen()->endGameCanvas->IsEnabled());
        EXPECT_EQ(ui->state(), HudState::GameOver);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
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

TEST_F(PlayedBattleTest, TheMeadowWonByHandIsSavedWithItsStarsAndNextOpensTheRiver) {
    OpenFromMenu("Battle01");
    TakeTheMouse();
    FortifyTheMeadow();
    ASSERT_EQ(LiveTowerCount(), 8);
    EXPECT_EQ(level->currency().currentCurrency(),
              level->startingCurrency - 6 * Kind("Laser").purchaseCost() - Kind("Missile").purchaseCost() -
                  Kind("Cannon").purchaseCost());
    StartTheWaves();
    ASSERT_TRUE(PlayToTheEnd(k_BattleFrames));

    ASSERT_EQ(level->levelState(), LevelState::Win);
    ExpectTheEndScreenOpen();
    EXPECT_EQ(Headline(), "MEADOW SIEGE COMPLETE!");
    const int stars = EndScreen()->CalculateFinalScore();
    EXPECT_GE(stars, 1);
    EXPECT_EQ(StarsShown(), stars);
    EXPECT_EQ(GameManager::instance()->GetStarsForLevel("meadow-siege"), stars);
    EXPECT_EQ(SavedStars("meadow-siege"), stars);

    ClickWidget("EndGame/Panel/Next");
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Battle02");
    ExpectAFreshBattle("Battle02");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PlayedBattleTest, RetryAfterAWinPlaysAgainAndALossThenKeepsTheBetterScoreAndMenuLeaves) {
    OpenFromMenu("Battle01");
    TakeTheMouse();
    FortifyTheMeadow();
    StartTheWaves();
    ASSERT_TRUE(PlayToTheEnd(k_BattleFrames));
    ASSERT_EQ(level->levelState(), LevelState::Win);
    const int won = SavedStars("meadow-siege");
    ASSERT_GE(won, 1);

    ClickWidget("EndGame/Panel/Retry");
    ExpectAFreshBattle("Battle01");
    Attach();
    StartTheWaves();
    ASSERT_TRUE(PlayToTheEnd(k_BattleFrames));
    ASSERT_EQ(level->levelState(), LevelState::Lose);
    ExpectTheEndScreenOpen();
    EXPECT_EQ(Headline(), "MEADOW SIEGE FAILED!");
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
        StartTheWaves();
        ASSERT_TRUE(PlayToTheEnd(k_BattleFrames));
        ASSERT_EQ(level->levelState(), LevelState::Lose);
        ExpectTheEndScreenOpen();
        EXPECT_EQ(Headline(), c.headline);
        EXPECT_EQ(StarsShown(), 0);
        EXPECT_FALSE(EndScreen()->nextLevelButton->Owner().ActiveSelf());
        EXPECT_TRUE(GameManager::instance()->IsLevelCompleted(c.levelId));
        EXPECT_EQ(SavedStars(c.levelId), 0);

        ClickWidget("EndGame/Panel/Retry");
        ExpectAFreshBattle(c.scene);
    }
}

}  // namespace
}  // namespace hb::test
