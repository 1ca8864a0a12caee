// Decorations on the real "MainMenu": bought with gems once, shown as bought on every
// visit, worn on the menu's horse and remembered for play; gems come from the shop.
#include "game/stable/DecorateObject.h"

#include <gtest/gtest.h>

#include "engine/services/Preferences.h"
#include "game/stable/Decorations.h"
#include "tests/game/ui/MenuFixture.h"

namespace hb::test {
namespace {

// Buys and wears horse decorations through the menu and checks gems, stored unlocks and the
// visible objects. Purchases and worn items are kept per horse in the preferences, so they outlast
// a restart, while the scene objects are built anew and must be looked up again. Items are
// numbered 0 to 6 and the price belongs to the horse, not to the item.
class DecorateObjectTest : public MenuFixture {
protected:
    void SetUp() override {
        Open();
        Step(2);
        Find();
    }
    // Needed again after a restart, because the old pointer belongs to the scene that has gone.
    // ASSERT_NE leaves only this helper, not the test that called it.
    void Find() {
        decorate = engine.FindComponent<DecorateObject>();
        ASSERT_NE(decorate, nullptr);
    }
    SceneObject& At(const char* path) { return *engine.Scenes().ActiveScene()->Find(path); }
    DecorateObject* decorate = nullptr;
};

TEST_F(DecorateObjectTest, GemPacksFromTheShopPayForAnItemThatStaysBoughtOnTheNextVisit) {
    Manager().AddCurrency(100);
    menu->ShowShopMenu();
    // The pack turns all 100 coins into 10 gems, half of what the item costs.
    Click("Shop/Packs/Handful");
    EXPECT_EQ(Manager().GetGems(), 10);
    EXPECT_EQ(Manager().GetCurrency(), 0);
    Manager().AddGems(10);  // 20: exactly the first horse's price
    menu->ShowHorseSelection();
    Click("Stable/Decorate");
    ASSERT_TRUE(IsCurrent(menu->Decorate.Get()));
    EXPECT_EQ(decorate->priceText->text, "20");
    Click("Decorate/List/Item0/Buy");
    EXPECT_EQ(Manager().GetGems(), 0);
    EXPECT_EQ(Preferences::GetInt("ItemUnlock00"), 1);
    EXPECT_FALSE(At("MainMenu/Decorate/List/Item0/Buy").ActiveSelf());
    EXPECT_TRUE(At("MainMenu/Decorate/List/Item0/Owned").ActiveSelf());
    // With 50 gems the price of 20 could be paid again, so only the record of the purchase keeps
    // the balance unchanged.
    Manager().AddGems(50);
    decorate->BuyItem(0);  // bought already: never charged again
    EXPECT_EQ(Manager().GetGems(), 50);

    Restart();
    Step(2);
    Find();
    menu->ShowHorseSelection();
    menu->DecorateHorse();
    Step();
    EXPECT_FALSE(At("MainMenu/Decorate/List/Item0/Buy").ActiveSelf());
    EXPECT_TRUE(At("MainMenu/Decorate/List/Item0/Owned").ActiveSelf());
    // The neighbouring item is still for sale, so the unlock is stored per item and not per horse.
    EXPECT_TRUE(At("MainMenu/Decorate/List/Item1/Buy").ActiveSelf());
}

TEST_F(DecorateObjectTest, WornItemsShowOnTheHorseAndAreRememberedForPlay) {
    // Covers two items of the first horse at 20 gems each.
    Manager().AddGems(40);
    decorate->BuyItem(5);
    decorate->BuyItem(6);
    decorate->EquiptItem(5);
    decorate->EquiptItem(6);
    EXPECT_TRUE(At("Stage/Horses/Bramble/HornLeft").ActiveSelf());
    EXPECT_TRUE(At("Stage/Horses/Bramble/HornRight").ActiveSelf());
    decorate->UnequiptItem(6);
    EXPECT_FALSE(At("Stage/Horses/Bramble/HornRight").ActiveSelf());
    EXPECT_TRUE(Decorations::IsWorn(0, 5));
    EXPECT_FALSE(Decorations::IsWorn(0, 6));
    // The horns are set from the stored choice after the reload, so the one taken off must stay
    // hidden too.
    Restart();
    Step(2);
    EXPECT_TRUE(At("Stage/Horses/Bramble/HornLeft").ActiveSelf());
    EXPECT_FALSE(At("Stage/Horses/Bramble/HornRight").ActiveSelf());
}

TEST_F(DecorateObjectTest, ItemNumbersOutsideTheSevenAndTooFewGemsChangeNothing) {
    // One gem short of the price of 20, while 7 and -1 lie just outside the valid items 0 to 6.
    Manager().AddGems(19);
    decorate->BuyItem(0);
    decorate->BuyItem(7);
    decorate->BuyItem(-1);
    EXPECT_EQ(Manager().GetGems(), 19);
    EXPECT_EQ(Preferences::GetInt("ItemUnlock00"), 0);
    decorate->EquiptItem(7);  // nothing to switch, still no failure
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(DecorateObjectTest, BrowsingKeepsTheIndexInsideTheHorses) {
    decorate->selector = nullptr;  // on its own, not following the stable
    decorate->Previous();
    // Stepping back from 0 wraps to the last of four entries, and the next step forward returns to
    // 0.
    EXPECT_EQ(decorate->index, 3);
    decorate->Next();
    EXPECT_EQ(decorate->index, 0);
    Manager().AddGems(30);
    decorate->Next();
    decorate->BuyItem(3);  // entry 1, item 3: entry 1's price
    // The key ends in the entry and then the item, so "13" is item 3 of entry 1. That entry costs
    // 30 gems, not 20, which empties the balance.
    EXPECT_EQ(Preferences::GetInt("ItemUnlock13"), 1);
    EXPECT_EQ(Manager().GetGems(), 0);
}

}  // namespace
}  // namespace hb::test
