// The player select screen on the real "MainMenu": rebuilt at every showing from the
// save file, with the spacer last and the back control before the first card.
#include "game/ui/PlayerSelectScreen.h"

#include <gtest/gtest.h>

#include "engine/services/Preferences.h"
#include "tests/game/ui/MenuFixture.h"

namespace hb::test {
namespace {

class PlayerSelectScreenTest : public MenuFixture {
protected:
    void SetUp() override {
        Open();
        // The page is taken from the menu only after two frames have run. The screen pointer is
        // borrowed from the scene and is good only while that scene is loaded.
        Step(2);
        screen = menu->playerSelectMenu.Get();
    }
    // Looks the card up afresh on each call. Showing the page rebuilds the cards, so a pointer
    // kept from an earlier showing must not be used.
    PlayerSelectButton* Card(int i) { return screen->Buttons()[static_cast<size_t>(i)]->GetComponent<PlayerSelectButton>(); }
    PlayerSelectScreen* screen = nullptr;
};

TEST_F(PlayerSelectScreenTest, AFreshSaveShowsTheFirstHorseAvailableAndTheOthersLocked) {
    Click("Title/Buttons/Horses");
    ASSERT_EQ(screen->Buttons().size(), 4u);
    EXPECT_EQ(Card(0)->titleDisplay->text, "Bramble");
    // Whether a card is available or locked is read from the method its button calls:
    // ButtonClicked chooses the horse, UnlockButtonClicked tries to buy it.
    EXPECT_EQ(screen->Buttons()[0]->onClick.Calls().front().method, "ButtonClicked");
    for (int i = 1; i < 4; ++i) EXPECT_EQ(screen->Buttons()[static_cast<size_t>(i)]->onClick.Calls().front().method, "UnlockButtonClicked");
    EXPECT_EQ(Card(3)->costDisplay->text, "1500");
}

TEST_F(PlayerSelectScreenTest, ShowingTwiceGivesOneSetWithTheSpacerLastAndTheBackControlFirst) {
    menu->ShowPlayerSelectMenu();
    Step();
    menu->ShowPlayerSelectMenu();
    Step();
    EXPECT_EQ(screen->Buttons().size(), 4u);
    // Four cards and the spacer make five children, with the spacer at index 4. Had the first
    // showing's cards stayed, there would be nine.
    EXPECT_EQ(screen->layout->ChildCount(), 5);
    EXPECT_EQ(screen->rightBuffer->SiblingIndex(), 4);
    EXPECT_EQ(screen->Buttons().front()->selectOnLeft.Get(), screen->backButton.Get());
    EXPECT_EQ(screen->Buttons().back()->selectOnRight.Get(), nullptr);
}

TEST_F(PlayerSelectScreenTest, UnlockingWithExactlyTheCostLeavesZeroAndOneShortChangesNothing) {
    // The card at index 2 costs 600. With 599 the press leaves the balance and the lock alone; one
    // more makes 600, and 600 - 600 leaves 0.
    Manager().AddCurrency(599);
    menu->ShowPlayerSelectMenu();
    Step();
    Card(2)->UnlockButtonClicked();
    EXPECT_EQ(Manager().GetCurrency(), 599);
    EXPECT_FALSE(Manager().IsPlayerUnlocked("thistle"));
    Manager().AddCurrency(1);
    Card(2)->UnlockButtonClicked();
    Step();
    EXPECT_EQ(Manager().GetCurrency(), 0);
    EXPECT_TRUE(Manager().IsPlayerUnlocked("thistle"));
    EXPECT_EQ(Preferences::GetInt("LockedHorse2"), 1);
    EXPECT_EQ(screen->Buttons()[2]->onClick.Calls().front().method, "ButtonClicked");
    // The title, the page and the page again make three, so a purchase adds one entry for the back
    // key to undo.
    EXPECT_EQ(menu->StackDepth(), 3);  // the page is shown again on top of itself
}

TEST_F(PlayerSelectScreenTest, ChoosingAHorseStoresItAndOpensTheStable) {
    Click("Title/Buttons/Horses");
    Click("Horses/Row/PlayerButton");
    EXPECT_TRUE(IsCurrent(menu->HorseSelection.Get()));
    Restart();
    EXPECT_TRUE(Manager().IsPlayerUnlocked("bramble"));
}

}  // namespace
}  // namespace hb::test
