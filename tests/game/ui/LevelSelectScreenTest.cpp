// The level map on the real "LevelSelect" scene with prepared saves: locks and stars, and
// the loading page that takes a level's scene (or says why it cannot).
#include "game/ui/LevelSelectScreen.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/ui/MenuFixture.h"

namespace hb::test {
namespace {

// Opens the map scene, writes progress into the game manager before the first frame, and then
// reads the cards the page built from it. Because the page builds its row once it starts, saves,
// catalogues and templates have to be changed between Open and the first Step. The later tests
// press a card or call the loading page directly and step frames until the scene changes or the
// load fails. The map pointer belongs to the loaded scene and is fetched again after each reload.
class LevelSelectScreenTest : public MenuFixture {
protected:
    // The map is built from the progress as it is when the page starts.
    void OpenMapWith(int firstLevelStars) {
        Open("LevelSelect");
        // A negative count leaves the progress untouched, while zero would still record the level
        // as completed.
        if (firstLevelStars >= 0) Manager().CompleteLevel("meadow", firstLevelStars);
        Step(2);
        map = menu->levelSelectMenu.Get();
    }
    // Every card is a button, but only an open level's card carries this component, so its absence
    // means locked.
    bool IsOpenButton(int i) { return map->Buttons()[static_cast<size_t>(i)]->GetComponent<LevelSelectButton>() != nullptr; }
    // Counts the star images that show the achieved sprite. The card must be an open one, because
    // a locked card has no component to read the stars from.
    int AchievedStars(int i) {
        auto* button = map->Buttons()[static_cast<size_t>(i)]->GetComponent<LevelSelectButton>();
        int n = 0;
        for (const auto& star : button->stars) n += star->sprite == button->starAchieved ? 1 : 0;
        return n;
    }
    LevelSelectScreen* map = nullptr;
};

TEST_F(LevelSelectScreenTest, TheSceneOpensOnTheMapWithTheTitleBeneath) {
    OpenMapWith(-1);
    EXPECT_TRUE(IsCurrent(map));
    EXPECT_TRUE(map->IsShown());
    Key("Escape");
    EXPECT_TRUE(IsCurrent(menu->titleMenu.Get()));
}

TEST_F(LevelSelectScreenTest, AFreshPlayerSeesTheFirstLevelOpenAndTheRestLocked) {
    OpenMapWith(-1);
    const int count = Manager().levelList->Count();
    ASSERT_EQ(static_cast<int>(map->Buttons().size()), count);
    EXPECT_TRUE(IsOpenButton(0));
    for (int i = 1; i < count; ++i) EXPECT_FALSE(IsOpenButton(i)) << i;
    EXPECT_EQ(AchievedStars(0), 0);
}

// Each case begins with no progress, so a count from the case before cannot open the second level.
TEST_F(LevelSelectScreenTest, TwoStarsOpenTheNextLevelAndOneDoesNot) {
    struct Case {
        int stars;
        bool secondOpen;
    };
    for (Case c : {Case{1, false}, Case{2, true}, Case{3, true}}) {
        SCOPED_TRACE(c.stars);
        // The scene goes before the save file is removed, so the next Open starts with new objects
        // and no file to read.
        engine.Scenes().UnloadAll();
        std::filesystem::remove(dataDirectory.File("save"));
        OpenMapWith(c.stars);
        EXPECT_EQ(IsOpenButton(1), c.secondOpen);
        EXPECT_EQ(AchievedStars(0), c.stars);
        // Even three stars on the first level open just the one after it.
        EXPECT_FALSE(IsOpenButton(2));
    }
}

TEST_F(LevelSelectScreenTest, StarsSavedInAnEarlierRunOpenTheNextLevelAtTheNextStart) {
    OpenMapWith(2);
    Restart("LevelSelect");  // the save file, read by a new game manager
    Step(2);
    map = menu->levelSelectMenu.Get();
    EXPECT_EQ(AchievedStars(0), 2);
    EXPECT_TRUE(IsOpenButton(1));
    EXPECT_FALSE(IsOpenButton(2));
}

// The back button is the left neighbour of the first card, and the last card has no right
// neighbour, so moving right ends there instead of wrapping round.
TEST_F(LevelSelectScreenTest, NavigationRunsAlongTheRowFromTheBackButton) {
    OpenMapWith(3);
    const auto& buttons = map->Buttons();
    EXPECT_EQ(buttons.front()->selectOnLeft.Get(), map->backButton.Get());
    EXPECT_EQ(buttons.front()->selectOnRight.Get(), buttons[1].Get());
    EXPECT_EQ(buttons.back()->selectOnRight.Get(), nullptr);
    EXPECT_EQ(buttons.back()->selectOnLeft.Get(), buttons[buttons.size() - 2].Get());
    // The buffer has to be the last child of the layout, after the cards that were added while the
    // page was building.
    EXPECT_EQ(map->rightBuffer->SiblingIndex(), map->layout->ChildCount() - 1);
}

TEST_F(LevelSelectScreenTest, AStarCountBeyondThreeShowsThreeStars) {
    Open("LevelSelect");
    Manager().CompleteLevel("meadow", 7);
    Step(2);
    map = menu->levelSelectMenu.Get();
    EXPECT_EQ(AchievedStars(0), 3);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "[UI] Level 'meadow' is recorded with 7 stars; showing 3"));
}

TEST_F(LevelSelectScreenTest, ChoosingALevelLoadsItsSceneThroughTheLoadingPageAndASecondTapWaits) {
    OpenMapWith(-1);
    LoadingMenu* loading = menu->loadingMenu.Get();
    map->Buttons()[0]->Press();
    EXPECT_TRUE(loading->IsLoading());
    EXPECT_TRUE(loading->IsShown());
    // This press comes before any frame has passed, so the first load is still running; it is
    // refused with a log line and does not start a second load.
    map->Buttons()[0]->Press();
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Info, "is already loading; 'Level01' is ignored"));
    // Waiting for the worker after each frame makes the load advance by frames and not by the
    // speed of the machine. The limit of 2000 turns a load that never ends into a failed check.
    for (int i = 0; i < 2000 && engine.Scenes().ActiveSceneName() != "Level01"; ++i) {
        Step();
        engine.Scenes().WaitForBackgroundWork();
    }
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Level01");
}

// The bar takes every value the load reports, rising, up to the level's objects being
// built, the last step before the menu scene goes.
TEST_F(LevelSelectScreenTest, TheLoadingBarRisesThroughTheLoadUntilTheMenuGoes) {
    OpenMapWith(-1);
    LoadingMenu* loading = menu->loadingMenu.Get();
    ASSERT_NE(loading->loadingSlider.Get(), nullptr);
    std::vector<float> shown;
    // Attached before the press, so that the first value the load reports is recorded too.
    loading->loadingSlider->onValueChanged.AddListener([&shown](float value) { shown.push_back(value); });
    map->Buttons()[0]->Press();
    for (int i = 0; i < 2000 && engine.Scenes().ActiveSceneName() != "Level01"; ++i) {
        Step();
        engine.Scenes().WaitForBackgroundWork();
    }
    ASSERT_EQ(engine.Scenes().ActiveSceneName(), "Level01");
    // With fewer than two values the loop below would compare nothing and pass.
    ASSERT_GE(shown.size(), 2u);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << "value " << i;
    EXPECT_FLOAT_EQ(shown.back(), 0.92f);
}

TEST_F(LevelSelectScreenTest, AMissingSceneClosesTheLoadingPageAndLeavesTheMenuUsable) {
    OpenMapWith(-1);
    LoadingMenu* loading = menu->loadingMenu.Get();
    // Drops what opening the scene logged, so the count below covers the failed load alone.
    log.Clear();
    loading->Load("NoSuchLevel");
    Step(3);
    EXPECT_FALSE(loading->IsShown());
    EXPECT_FALSE(loading->IsLoading());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    Key("Escape");
    EXPECT_TRUE(IsCurrent(menu->titleMenu.Get()));
}

TEST_F(LevelSelectScreenTest, ASceneWhoseBuildFailsClosesTheLoadingPageWithOneError) {
    // The name is known to the scene system, so the load is accepted and fails later, when the
    // builder throws. That is why the loading page is still shown right after Load here.
    engine.Scenes().RegisterScene("Broken", [](Scene&) { throw std::runtime_error("the course is missing"); });
    OpenMapWith(-1);
    LoadingMenu* loading = menu->loadingMenu.Get();
    log.Clear();
    loading->Load("Broken");
    EXPECT_TRUE(loading->IsShown());
    // The scene is prepared on a worker thread: each frame waits for it.
    for (int i = 0; i < 2000 && loading->IsLoading(); ++i) {
        Step();
        engine.Scenes().WaitForBackgroundWork();
    }
    EXPECT_FALSE(loading->IsShown());
    EXPECT_FALSE(loading->IsLoading());
    // A failed build leaves the menu scene active; it is not unloaded ahead of a level that never
    // comes.
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "LevelSelect");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// With one level the same card is first and last, so it has the back button on its left and
// nothing on its right. With none there is no card to link at all.
TEST_F(LevelSelectScreenTest, CataloguesOfOneOrNoLevelsBuildAMapWithoutFailing) {
    for (size_t count : {size_t{0}, size_t{1}}) {
        SCOPED_TRACE(count);
        engine.Scenes().UnloadAll();
        LevelList levels;
        if (count == 1) levels.levels.push_back(LevelItem{"solo", "Solo", "Just one.", "Level01"});
        // This list is filled in code and not read from a file, so its after-load step is called
        // by hand.
        levels.OnAfterLoad();
        Open("LevelSelect");
        // Replaced before the first frame, because the page reads the catalogue when it starts.
        Manager().levelList = &levels;
        Step(2);
        map = menu->levelSelectMenu.Get();
        ASSERT_EQ(map->Buttons().size(), count);
        if (count == 1) {
            EXPECT_EQ(map->Buttons()[0]->selectOnLeft.Get(), map->backButton.Get());
            EXPECT_EQ(map->Buttons()[0]->selectOnRight.Get(), nullptr);
        }
        engine.Scenes().UnloadAll();  // the manager goes before the catalogue it points at
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// With no progress only the first level is open, so one button remains and its right neighbour is
// null, not a card that was never made.
TEST_F(LevelSelectScreenTest, WithoutALockTemplateLockedLevelsHaveNoButton) {
    Open("LevelSelect");
    menu->levelSelectMenu->lockTemplate = nullptr;
    Step(2);
    map = menu->levelSelectMenu.Get();
    ASSERT_EQ(map->Buttons().size(), 1u);
    EXPECT_EQ(map->Buttons()[0]->selectOnRight.Get(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace hb::test
