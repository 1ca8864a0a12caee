// The menu's page stack as a person walks it on the real "MainMenu": pages, the back key,
// the quit dialog, and what the menu does when asked for something it cannot do.
#include "game/ui/TowerDefenseMainMenu.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/ui/InputField.h"
#include "game/ui/ComingSoonBadge.h"
#include "game/ui/SoundManager.h"
#include "tests/game/ui/MenuFixture.h"

namespace hb::test {
namespace {

class TowerDefenseMainMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        Open();
        Step(2);
    }
    // This is the number of back sounds still counted as playing, not a running total. It falls
    // again as they end, so check it soon after the key press.
    int BackSounds() { return SoundManager::Instance()->BackBtn.simultaneousPlayCount; }
    // Clicks a mode's card and waits until its scene is the active one.
    void RideInto(const std::string& card, const std::string& scene) {
        // Physics and navigation go in before the clicks, so that they are there when the card's
        // scene loads.
        InstallPhysics(engine);
        InstallNavigation(engine);
        Click("Title/Buttons/Play");
        Click("Modes/Cards/" + card);
        // The scene is read on a worker: each frame waits for it.
        for (int i = 0; i < 5000 && engine.Scenes().ActiveSceneName() != scene; ++i) {
            Step();
            engine.Scenes().WaitForBackgroundWork();
        }
        // A failed ASSERT leaves only this helper, not the test that called it; the caller still
        // goes on to its own checks.
        ASSERT_EQ(engine.Scenes().ActiveSceneName(), scene);
        Step(3);
    }
};

TEST_F(TowerDefenseMainMenuTest, StartsOnTheTitleWithOnlyTheTitleOnTheStack) {
    EXPECT_TRUE(IsCurrent(menu->titleMenu.Get()));
    EXPECT_EQ(menu->StackDepth(), 1);
    EXPECT_TRUE(menu->titleMenu->IsShown());
    EXPECT_FALSE(menu->levelSelectMenu->IsShown());
}

// The stack grows to title, modes, level select and options, and each Escape takes off one page.
// The title is reached by the third press, with a depth of 1 again.
TEST_F(TowerDefenseMainMenuTest, TitleMapOptionsThenTwoBacksReturnToTheTitleWithTheBackSound) {
    Click("Title/Buttons/Play");
    Click("Modes/Cards/Campaign");
    EXPECT_TRUE(IsCurrent(menu->levelSelectMenu.Get()));
    menu->ShowOptionsMenu();
    Step();
    EXPECT_TRUE(menu->optionsMenu->IsShown());
    EXPECT_FALSE(menu->levelSelectMenu->IsShown());
    Key("Escape");
    EXPECT_FALSE(menu->optionsMenu->IsShown());
    EXPECT_TRUE(menu->levelSelectMenu->IsShown());
    // One press so far, one sound: the earlier page changes must not have played it.
    EXPECT_EQ(BackSounds(), 1);
    Key("Escape");
    EXPECT_TRUE(IsCurrent(menu->modeSelectionUi.Get()));
    Key("Escape");
    EXPECT_TRUE(IsCurrent(menu->titleMenu.Get()));
    EXPECT_EQ(menu->StackDepth(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TowerDefenseMainMenuTest, BackKeyOnTheTitleAsksToQuitAndAgainReturnsToTheTitle) {
    // With only the title on the stack, the key opens the dialog instead of going back.
    Key("Escape");
    ASSERT_TRUE(menu->IsModelWindowOpen());
    EXPECT_EQ(DialogTitle(), "Quit Confirmation");
    EXPECT_EQ(DialogBody(), "Are you sure you want to quit?");
    EXPECT_EQ(menu->ModelWindow->AcceptButtonText->text, "Yes");
    EXPECT_EQ(menu->ModelWindow->DeclineButtonText->text, "No");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Quit Model Window"));
    // The dialog is itself a page for the back key: a second press closes it, which counts as
    // declining and requests no quit.
    Key("Escape");
    EXPECT_TRUE(IsCurrent(menu->titleMenu.Get()));
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(TowerDefenseMainMenuTest, AcceptingTheQuitDialogAsksTheApplicationToEnd) {
    Key("Escape");
    Click("Dialog/Panel/Accept");
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(TowerDefenseMainMenuTest, AnOpeningOfTheDialogCarriesOnlyItsOwnActions) {
    // The unlock further down spends exactly these 250, which is why the balance ends at 0.
    Manager().AddCurrency(250);
    Click("Title/Buttons/Quit");
    // The first opening is declined so that its quit action stays unused. If that action were
    // still attached at the second opening, accepting the unlock would request a quit as well.
    Click("Dialog/Panel/Decline");
    ASSERT_TRUE(IsCurrent(menu->titleMenu.Get()));
    Click("Title/Buttons/Stable");
    Click("Stable/Next");
    Click("Stable/Unlock");
    ASSERT_EQ(DialogTitle(), "Unlock Character");
    Click("Dialog/Panel/Accept");
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_EQ(Manager().GetCurrency(), 0);
}

TEST_F(TowerDefenseMainMenuTest, ShowTitleScreenFromADeepPageEmptiesTheHistory) {
    menu->ShowModeSelectionMenu();
    menu->ShowLevelSelectMenu();
    menu->ShowOptionsMenu();
    // Title, mode selection, level select and options make four.
    EXPECT_EQ(menu->StackDepth(), 4);
    menu->ShowTitleScreen();
    EXPECT_EQ(menu->StackDepth(), 1);
    EXPECT_TRUE(IsCurrent(menu->titleMenu.Get()));
    EXPECT_FALSE(menu->optionsMenu->IsShown());
}

TEST_F(TowerDefenseMainMenuTest, ShowMainMenuScenePutsASecondTitleOnTheStack) {
    menu->ShowOptionsMenu();
    // Unlike ShowTitleScreen, this pushes the title on top and keeps the history: title, options,
    // title. One step back therefore lands on the options.
    menu->ShowMainMenuScene();
    EXPECT_EQ(menu->StackDepth(), 3);
    menu->Back();
    EXPECT_TRUE(IsCurrent(menu->optionsMenu.Get()));
}

TEST_F(TowerDefenseMainMenuTest, BackWithNothingBeneathKeepsThePageAndSaysSo) {
    // Clearing the log first ties the warnings below to the calls made here.
    log.Clear();
    // Calling Back directly on the last page only warns, while the Escape key in the same state
    // opens the quit dialog.
    menu->Back();
    EXPECT_TRUE(IsCurrent(menu->titleMenu.Get()));
    EXPECT_TRUE(menu->titleMenu->IsShown());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[UI] 'MainMenu': there is no earlier page to go back to"));
    // A null page is refused with a message of its own, so the two cases can be told apart in the
    // log.
    menu->Back(nullptr);
    EXPECT_TRUE(menu->titleMenu->IsShown());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[UI] 'MainMenu': there is no page to go back to; the menu stays as it is"));
}

TEST_F(TowerDefenseMainMenuTest, AnOperationWhosePageIsUnsetKeepsWhatIsShown) {
    // The page is unset after the menu has started, so the check must happen when the operation is
    // called. The current page must not be hidden before that check, or the screen would be left
    // empty.
    menu->followUsPage = nullptr;
    menu->ShowFollowUsPage();
    EXPECT_TRUE(IsCurrent(menu->titleMenu.Get()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[UI] 'MainMenu': ShowFollowUsPage has no page set; the menu stays as it is"));
}

TEST_F(TowerDefenseMainMenuTest, ATextFieldBeingEditedOwnsTheBackKey) {
    menu->ShowNamingPage();
    Step();
    Click("Naming/Panel/Rider");
    auto* field = engine.FindComponent<InputField>();
    ASSERT_NE(field, nullptr);
    // The focus is asserted before the key is pressed; without it the first Escape would already
    // leave the page and the test would prove nothing about editing.
    ASSERT_TRUE(field->IsFocused());
    Key("Escape");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(IsCurrent(menu->NamingPage.Get()));  // the key ended the editing only
    Key("Escape");
    EXPECT_TRUE(IsCurrent(menu->titleMenu.Get()));
}

TEST_F(TowerDefenseMainMenuTest, ScreenVisitsCarryTheBalanceReadWhenTheMenuStarted) {
    // The 40 are added after the menu has started, so every event below must still report 0. A
    // balance read anew at each visit would show 40.
    Manager().AddCurrency(40);
    menu->ShowOptionsMenu();
    menu->ShowShopMenu();
    // The file is read while the menu is still running, so events have to be on disk as soon as
    // they are raised, not at shutdown.
    std::ifstream file(dataDirectory.File("analytics.jsonl"));
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The search is on raw text, so the order of the keys and the lack of spaces matter, not just
    // the values. On failure the whole file is printed.
    EXPECT_NE(all.find(R"("event":"screen_visit","screen_name":"Title","currency":0)"), std::string::npos) << all;
    EXPECT_NE(all.find(R"("screen_name":"Settings","currency":0,"time_elapsed")"), std::string::npos) << all;
    EXPECT_NE(all.find(R"("event":"store_opened","store_type":"premium","currency":0)"), std::string::npos) << all;
}

TEST_F(TowerDefenseMainMenuTest, EveryModeIsBuiltSoNoCardSaysComingSoon) {
    Click("Title/Buttons/Play");
    const auto badges = engine.FindComponents<ComingSoonBadge>();
    // Without this check, a menu with no badges would pass the loop without testing anything.
    EXPECT_FALSE(badges.empty());
    for (ComingSoonBadge* badge : badges) {
        // The scene is checked beside the badge because a hidden badge is right only when its
        // scene exists.
        EXPECT_TRUE(engine.Scenes().HasScene(badge->sceneName)) << badge->sceneName;
        EXPECT_FALSE(badge->badge->ActiveSelf()) << badge->sceneName;
    }
}

TEST_F(TowerDefenseMainMenuTest, TheBattleCardLeadsIntoTheMeadowBattle) {
    RideInto("Battle", "Battle01");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TowerDefenseMainMenuTest, TheOpenWorldCardRidesIntoTheVillage) {
    RideInto("OpenWorld", "OpenWorld");
    // Reaching the scene is not enough: this line in the log shows that the village's own
    // characters have begun to act.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Ada moving to quest giver."));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace hb::test
