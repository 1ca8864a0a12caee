// The stable on the real "MainMenu": browsing, unlocking for coins behind the dialog, and
// one record of unlocks shared with the player select screen.
#include "game/stable/ObjectSelector.h"

#include <gtest/gtest.h>

#include "engine/services/Preferences.h"
#include "game/data/HorseUnlocks.h"
#include "game/ui/PlayerSelectButton.h"
#include "tests/game/ui/MenuFixture.h"

namespace hb::test {
namespace {

// Each test starts on the stable page: SetUp opens the menu, lets two frames pass, finds the
// selector and goes in through the title's own button. The selector is borrowed from the engine,
// so a test that restarts the game has to look it up again.
class ObjectSelectorTest : public MenuFixture {
protected:
    void SetUp() override {
        Open();
        Step(2);
        stable = engine.FindComponent<ObjectSelector>();
        ASSERT_NE(stable, nullptr);
        Click("Title/Buttons/Stable");
    }
    // The path starts at a scene root such as "Stage" or "MainMenu", while the paths given to
    // Click leave "MainMenu" out. It must name an existing object, since the result of Find is
    // used directly.
    bool Shown(const char* path) { return engine.Scenes().ActiveScene()->Find(path)->ActiveSelf(); }
    ObjectSelector* stable = nullptr;
};

TEST_F(ObjectSelectorTest, AFreshStableShowsTheFirstHorseUnlocked) {
    EXPECT_EQ(stable->i, 0);
    EXPECT_EQ(stable->nameText->text, "Bramble");
    EXPECT_TRUE(Shown("Stage/Horses/Bramble"));
    EXPECT_FALSE(Shown("Stage/Horses/Juniper"));
    EXPECT_TRUE(Shown("MainMenu/Stable/Ride"));
    EXPECT_FALSE(Shown("MainMenu/Stable/Unlock"));
    // Despite the key's name, 1 stands for unlocked: the first horse has it from the start, and a
    // horse that could not be paid for keeps 0.
    EXPECT_EQ(Preferences::GetInt("LockedHorse0"), 1);
}

TEST_F(ObjectSelectorTest, BrowsingWrapsAndShowsExactlyTheCurrentHorse) {
    Click("Stable/Previous");
    // Previous from index 0 wraps to 3, the last horse, and Next from 3 comes back to 0 below.
    EXPECT_EQ(stable->i, 3);
    EXPECT_EQ(stable->nameText->text, "Midnight");
    EXPECT_TRUE(Shown("Stage/Horses/Midnight"));
    EXPECT_FALSE(Shown("Stage/Horses/Bramble"));
    EXPECT_TRUE(Shown("MainMenu/Stable/Unlock"));
    EXPECT_FALSE(Shown("MainMenu/Stable/Ride"));
    EXPECT_EQ(stable->UnlockPlayerText->text, "1500");
    Click("Stable/Next");
    EXPECT_EQ(stable->i, 0);
}

TEST_F(ObjectSelectorTest, ExactlyEnoughCoinsUnlockAndLeaveZeroInBothScreens) {
    // The price of horse 1 is 250, so this is the boundary: a balance equal to the price must be
    // accepted, and 250 - 250 leaves 0.
    Manager().AddCurrency(250);
    Click("Stable/Next");
    Click("Stable/Unlock");
    ASSERT_EQ(DialogTitle(), "Unlock Character");
    EXPECT_EQ(DialogBody(), "Do you want to unlock this Character with 250 Currency.");
    EXPECT_EQ(menu->ModelWindow->AcceptButtonText->text, "Buy");
    EXPECT_EQ(menu->ModelWindow->DeclineButtonText->text, "Cancel");
    Click("Dialog/Panel/Accept");
    EXPECT_EQ(Manager().GetCurrency(), 0);
    EXPECT_TRUE(stable->IsCurrentUnlocked());
    // The stable works by index and the manager by id; both must give the same answer after one
    // purchase.
    EXPECT_TRUE(Manager().IsPlayerUnlocked("juniper"));
    EXPECT_TRUE(IsCurrent(menu->HorseSelection.Get()));  // the dialog closed
    EXPECT_TRUE(Shown("MainMenu/Stable/Ride"));
    // The player select screen shows it available: a choose button, not an unlock one.
    menu->ShowPlayerSelectMenu();
    Step();
    auto buttons = menu->playerSelectMenu->Buttons();
    ASSERT_EQ(buttons.size(), 4u);
    // The method bound to a card's click tells its state. Card 1 was just bought in the stable and
    // can be chosen; card 2 is still locked and keeps its unlock handler.
    EXPECT_EQ(buttons[1]->onClick.Calls().front().method, "ButtonClicked");
    EXPECT_EQ(buttons[2]->onClick.Calls().front().method, "UnlockButtonClicked");
}

TEST_F(ObjectSelectorTest, OneCoinShortOpensTheShopDialogAndChangesNothing) {
    // One below the price of 250, so accepting must neither take coins nor unlock the horse.
    Manager().AddCurrency(249);
    Click("Stable/Next");
    Click("Stable/Unlock");
    Click("Dialog/Panel/Accept");
    EXPECT_EQ(DialogTitle(), "ERROR PURCHASING ITEM");
    EXPECT_EQ(DialogBody(), "Sorry you do not have enough currency to purchase this item.");
    EXPECT_EQ(Manager().GetCurrency(), 249);
    EXPECT_FALSE(HorseUnlocks::IsUnlocked("juniper"));
    EXPECT_EQ(Preferences::GetInt("LockedHorse1"), 0);
    Click("Dialog/Panel/Decline");
    // Dialogs stack: the error opened over the unlock question in the same window, so declining it
    // uncovers the question and the window stays current.
    EXPECT_TRUE(IsCurrent(menu->ModelWindow.Get()));  // back to the unlock dialog beneath
}

TEST_F(ObjectSelectorTest, BuyPressedTwiceChargesOnceAndComparesTheBalanceOfThatMoment) {
    Manager().AddCurrency(100);
    Click("Stable/Next");
    Click("Stable/Unlock");
    Manager().AddCurrency(400);  // earned while the dialog was open: the price is checked now
    Button* accept = menu->ModelWindow->AcceptButton.Get();
    // The click event is invoked directly, twice with no frame between, so the second press cannot
    // rely on a later update to be ignored. The balance is 100 + 400 = 500 and one charge leaves
    // 250; a second would leave 0, and a balance remembered from the dialog's opening (100) would
    // have refused the purchase.
    accept->onClick.Invoke();
    accept->onClick.Invoke();
    EXPECT_EQ(Manager().GetCurrency(), 250);
    EXPECT_TRUE(stable->IsCurrentUnlocked());
}

TEST_F(ObjectSelectorTest, AHorseUnlockedOnThePlayerSelectScreenIsNotSoldAgainInTheStable) {
    // Exactly the price of horse 2, so the unlock on the other screen brings the balance to 0.
    Manager().AddCurrency(600);
    menu->ShowPlayerSelectMenu();
    Step();
    auto* thistle = menu->playerSelectMenu->Buttons()[2]->GetComponent<PlayerSelectButton>();
    ASSERT_NE(thistle, nullptr);
    thistle->UnlockButtonClicked();
    EXPECT_EQ(Manager().GetCurrency(), 0);
    menu->ShowHorseSelection();
    stable->ShowNextObject();
    stable->ShowNextObject();
    EXPECT_TRUE(stable->IsCurrentUnlocked());
    EXPECT_FALSE(Shown("MainMenu/Stable/Unlock"));
    // Called directly because the unlock button is hidden for a horse already owned.
    stable->BuyButton();
    EXPECT_EQ(Manager().GetCurrency(), 0);
}

TEST_F(ObjectSelectorTest, RidingStoresTheChoiceAndTheStableOpensOnItNextTime) {
    Manager().AddCurrency(250);
    stable->ShowNextObject();
    stable->BuyButton();
    Click("Stable/Ride");
    // The choice is stored as the horse's index, here 1 after one step from the first horse.
    EXPECT_EQ(Preferences::GetInt("Horse"), 1);
    Restart();
    Step(2);
    // Looked up anew so that the checks read the selector of the restarted game. The stable page
    // is not opened this time: the stored horse must already be selected and on the stage.
    stable = engine.FindComponent<ObjectSelector>();
    EXPECT_EQ(stable->i, 1);
    EXPECT_TRUE(Shown("Stage/Horses/Juniper"));
    EXPECT_FALSE(Shown("Stage/Horses/Bramble"));
}

}  // namespace
}  // namespace hb::test
