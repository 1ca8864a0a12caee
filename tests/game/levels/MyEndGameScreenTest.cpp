// The level end screen: scoring, the record, the reward and the ways on.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "game/data/GameManager.h"
#include "game/levels/LevelManagerNew.h"
#include "game/levels/MyEndGameScreen.h"
#include "game/levels/PlaySessionManager.h"
#include "game/levels/ScorePanel.h"
#include "game/levels/Thing.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// Sets up a catalogue of two levels and a small scene with stars, a level manager and an end
// screen, then ends the level and checks what the screen shows, records and pays. Open loads a
// scene; the load runs BuildLevel, which refills the fixture's pointers, so they refer to the
// scene loaded last. Collect switches stars off, and Win or Lose on the level manager brings the
// screen up. Tests about records, rewards or the next level call StartManager before Open; one
// test leaves it out on purpose.
class MyEndGameScreenTest : public EngineFixture {
protected:
    MyEndGameScreenTest() {
        // Static state outlives a fixture object, so it is reset before a test builds its own
        // session.
        PlaySessionManager::ResetStatics();
        levels.levels = {LevelItem{"meadow", "Morning Meadow", "", "First"}, LevelItem{"ridge", "High Ridge", "", "Last"}};
        // The list is filled in code rather than loaded from content, so the after-load step is
        // called by hand, once the entries are in place.
        levels.OnAfterLoad();
        // "Elsewhere" is built like the other two but has no entry in the list, so a different
        // result there comes from the catalogue and not from the scene.
        for (const char* name : {"First", "Last", "Elsewhere"})
            engine.Scenes().RegisterScene(name, [this](Scene& scene) { BuildLevel(scene); });
    }

    void StartManager() {
        SceneObject& o = Create("GameManager");
        auto& manager = o.AddComponent<GameManager>();
        manager.levelList = &levels;
        manager.playerList = &players;
        Create("Session").AddComponent<PlaySessionManager>();
    }

    // A level with `starCount` stars, its manager and the end screen.
    void BuildLevel(Scene& scene) {
        // The set belongs to the fixture and outlives a scene, so entries of the scene before are
        // dropped before the new stars enter.
        stars.Items.clear();
        level = &scene.CreateObject("Level").AddComponent<LevelManagerNew>();
        for (int i = 0; i < starCount; ++i) {
            SceneObject& s = scene.CreateObject("Star" + std::to_string(i));
            // Switched off while its set is assigned: a star enters the set when it is switched
            // on, so the field must be filled by then.
            s.SetActive(false);
            s.AddComponent<Star>().RuntimeSet = &stars;
            s.SetActive(true);
            starObjects.push_back(&s);
        }
        SceneObject& root = scene.CreateObject("EndScreen");
        // The screen is wired while its object is off, so that it first wakes with its references
        // in place.
        root.SetActive(false);
        canvas = &root.AddComponent<Canvas>();
        headline = &root.CreateChild("Headline").AddComponent<TextLabel>();
        coins = &root.CreateChild("Coins").AddComponent<TextLabel>();
        background = &root.CreateChild("Background").AddComponent<Image>();
        SceneObject& row = root.CreateChild("Score");
        panel = &row.AddComponent<ScorePanel>();
        for (int k = 0; k < 3; ++k) panel->starImages.push_back(&row.CreateChild("Star").AddComponent<Image>());
        panel->achievedStarSprite = &achieved;
        SceneObject& next = root.CreateChild("Next");
        // The button has a canvas of its own, so it can be hidden while the rest of the end screen
        // shows.
        nextButton = &next.AddComponent<Canvas>();
        screen = &root.AddComponent<MyEndGameScreen>();
        screen->StarSet = &stars;
        screen->endGameCanvas = canvas;
        screen->endGameMessageText = headline;
        screen->scorePanel = panel;
        screen->background = background;
        screen->nextLevelButton = nextButton;
        screen->RewardedCoins = coins;
        root.SetActive(true);
    }
    // The star count must be set before the load, because BuildLevel reads it during the load. The
    // two frames afterwards let the new scene's components start. A failed load ends this helper
    // but not the calling test, as a fatal assertion returns from its own function.
    void Open(const std::string& scene, int withStars = 3) {
        starCount = withStars;
        starObjects.clear();
        ASSERT_TRUE(engine.Scenes().LoadSceneImmediately(scene));
        Step(2);
    }
    void Collect(int n) {
        // Taking a star means switching its object off. `n` must not exceed the number of stars
        // the scene was opened with.
        for (int i = 0; i < n; ++i) starObjects[static_cast<size_t>(i)]->SetActive(false);
    }
    int Achieved() const {
        int n = 0;
        // Each comparison adds 0 or 1, so the sum is the number of images that now carry the
        // achieved sprite.
        for (const auto& image : panel->starImages) n += image->sprite.Get() == &achieved;
        return n;
    }
    bool NextShown() const { return nextButton->IsEnabled() && nextButton->Owner().ActiveSelf(); }
    // Dereferences the instance, so StartManager must have run first.
    GameManager& Manager() { return *GameManager::instance(); }

    LevelList levels;
    PlayerList players;
    StarsRuntimeSet stars;
    Sprite achieved;
    int starCount = 3;
    std::vector<SceneObject*> starObjects;
    LevelManagerNew* level = nullptr;
    Canvas* canvas = nullptr;
    TextLabel* headline = nullptr;
    TextLabel* coins = nullptr;
    Image* background = nullptr;
    ScorePanel* panel = nullptr;
    Canvas* nextButton = nullptr;
    MyEndGameScreen* screen = nullptr;
};

TEST_F(MyEndGameScreenTest, StaysHiddenUntilTheLevelEnds) {
    StartManager();
    Open("First");
    EXPECT_FALSE(canvas->IsShown());
    EXPECT_FALSE(NextShown());
}

// The money is paid in full at once, while the label counts up to it over the following frames.
TEST_F(MyEndGameScreenTest, VictoryOnAMiddleLevelScoresRecordsAndPaysACountedReward) {
    StartManager();
    Open("First");
    const int32_t before = Manager().GetCurrency();
    Collect(2);
    level->Win();
    EXPECT_TRUE(canvas->IsShown());
    EXPECT_EQ(headline->text, "MORNING MEADOW COMPLETE!");
    EXPECT_EQ(Achieved(), 2);
    EXPECT_EQ(Manager().GetStarsForLevel("meadow"), 2);
    EXPECT_TRUE(NextShown());
    const int32_t paid = Manager().GetCurrency() - before;
    // The amount varies, so the test checks its bounds and then uses the measured difference as
    // the value the screen must report and count to.
    EXPECT_GE(paid, 500);
    EXPECT_LE(paid, 999);
    EXPECT_EQ(screen->RewardPaid(), paid);
    EXPECT_EQ(coins->text, "1");
    // With 640 paid, for example, this runs 645 frames: about one for each coin, and five to
    // spare.
    Step(paid + 5);
    EXPECT_EQ(coins->text, std::to_string(paid));
}

// With no level to follow there is neither a next button nor a reward, even with three stars
// taken.
TEST_F(MyEndGameScreenTest, VictoryOnTheLastLevelPaysNothingAndHidesTheNextLevel) {
    StartManager();
    Open("Last");
    const int32_t before = Manager().GetCurrency();
    Collect(3);
    level->Win();
    EXPECT_EQ(headline->text, "HIGH RIDGE COMPLETE!");
    EXPECT_EQ(Achieved(), 3);
    EXPECT_FALSE(NextShown());
    EXPECT_EQ(Manager().GetCurrency(), before);
}

// A lost level is still entered as completed, with its one star; what a defeat withholds is the
// reward and the way to the next level.
TEST_F(MyEndGameScreenTest, DefeatStillRecordsTheStarsTaken) {
    StartManager();
    Open("First");
    Collect(1);
    level->Lose();
    EXPECT_EQ(headline->text, "MORNING MEADOW FAILED!");
    EXPECT_EQ(Achieved(), 1);
    EXPECT_TRUE(Manager().IsLevelCompleted("meadow"));
    EXPECT_EQ(Manager().GetStarsForLevel("meadow"), 1);
    EXPECT_FALSE(NextShown());
    EXPECT_EQ(screen->RewardPaid(), 0);
}

// Completion is kept apart from the star count: a win without stars is on record, with the value
// 0.
TEST_F(MyEndGameScreenTest, NoStarCollectedRecordsZero) {
    StartManager();
    Open("First");
    level->Win();
    EXPECT_EQ(Achieved(), 0);
    EXPECT_TRUE(Manager().IsLevelCompleted("meadow"));
    EXPECT_EQ(Manager().GetStarsForLevel("meadow"), 0);
}

// Five stars are left and none is taken, so a plain 3 - 5 would give -2. Both the panel and the
// record must show 0, without a game warning in the log.
TEST_F(MyEndGameScreenTest, ALevelWithMoreThanThreeStarsNeverScoresBelowZero) {
    StartManager();
    Open("First", 5);
    level->Lose();
    EXPECT_EQ(Achieved(), 0);
    EXPECT_EQ(Manager().GetStarsForLevel("meadow"), 0);
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Warning, "[GAME]"));
}

// The headline falls back to the scene's name in capitals, and the stars are still counted from
// the set.
TEST_F(MyEndGameScreenTest, WithoutAGameManagerItOpensAndNamesTheScene) {
    Open("First");
    Collect(2);
    level->Win();
    EXPECT_TRUE(canvas->IsShown());
    EXPECT_EQ(headline->text, "FIRST COMPLETE!");
    EXPECT_EQ(Achieved(), 2);
    EXPECT_FALSE(NextShown());
    EXPECT_EQ(screen->RewardPaid(), 0);
}

TEST_F(MyEndGameScreenTest, ASceneOutsideTheCatalogueRecordsNothing) {
    StartManager();
    Open("Elsewhere");
    level->Win();
    EXPECT_EQ(headline->text, "ELSEWHERE COMPLETE!");
    EXPECT_FALSE(Manager().IsLevelCompleted("meadow"));
    EXPECT_FALSE(NextShown());
    EXPECT_EQ(screen->RewardPaid(), 0);
}

TEST_F(MyEndGameScreenTest, WithoutALevelManagerItStaysHiddenAndItsWaysOnStillWork) {
    StartManager();
    // The level manager is destroyed while the scene is still being built, so the screen starts
    // without one. `level` must not be used after this.
    engine.Scenes().RegisterScene("Bare", [this](Scene& scene) {
        BuildLevel(scene);
        engine.DestroyImmediately(&level->Owner());
    });
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("Bare"));
    Step(2);
    EXPECT_FALSE(canvas->IsShown());
    const int32_t games = PlaySessionManager::GameCount();
    // "First" stands in for the menu because it is already registered. Leaving for it must still
    // count as one finished run.
    screen->menuSceneName = "First";
    screen->GoToMainMenu();
    Step(2);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "First");
    EXPECT_EQ(PlaySessionManager::GameCount(), games + 1);
}

TEST_F(MyEndGameScreenTest, CalculateDirectlyShowsTheWholeRewardAtOnce) {
    StartManager();
    Open("First");
    level->Win();
    // Ten frames let the count get under way before it is cut short.
    Step(10);
    screen->CalculateDirectly();
    const std::string shown = coins->text;
    EXPECT_EQ(shown, std::to_string(screen->RewardPaid()));
    // More frames must not move the label, which shows that the running count has stopped and not
    // just been overwritten once.
    Step(20);
    EXPECT_EQ(coins->text, shown);
}

TEST_F(MyEndGameScreenTest, SetStarsMarksNoMoreImagesThanItHas) {
    StartManager();
    Open("First");
    // Asking for five with three images must stop at the last image.
    panel->SetStars(5);
    EXPECT_EQ(Achieved(), 3);
}

TEST_F(MyEndGameScreenTest, TheWaysOnLoadTheirSceneAndEndTheRun) {
    StartManager();
    Open("First");
    level->Win();
    const int32_t games = PlaySessionManager::GameCount();
    screen->GoToNextLevel();
    Step();
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Last");
    EXPECT_EQ(PlaySessionManager::GameCount(), games + 1);

    // The load has run BuildLevel again, so `level` and `screen` now belong to "Last".
    level->Win();
    const int32_t atLast = PlaySessionManager::GameCount();
    // On the last level this must do nothing: the scene stays and the run count does not rise.
    screen->GoToNextLevel();
    Step();
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Last");
    EXPECT_EQ(PlaySessionManager::GameCount(), atLast);

    // The scene name is the same before and after, so the higher run count and the hidden canvas
    // are what prove the reload.
    screen->RestartLevel();
    Step(2);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Last");
    EXPECT_EQ(PlaySessionManager::GameCount(), atLast + 1);
    EXPECT_FALSE(canvas->IsShown());
}

}  // namespace
}  // namespace hb::test
