// Free coins on the real "MainMenu": the simulated advert watched to its end pays 500
// once; skipped, nothing; skipped and then watched, still once, on whichever free-coins
// button (the title's and the shop's share the one advert service). The advert owns the
// back key while it shows.
#include "game/stable/RewardVideoButton.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/services/RewardedAds.h"
#include "tests/game/ui/MenuFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

// Each test starts with an advert loaded and the button usable. Loading and watching are driven by
// stepping frames up to a limit, so an advert that never loads or never ends fails an assertion
// instead of hanging the run.
class RewardVideoButtonTest : public MenuFixture {
protected:
    void SetUp() override {
        Open();
        Step(2);
        WaitForAdvert();
    }
    // Also needed after an advert has been closed, because the next one has to load before a
    // button can show it. A failed ASSERT leaves only this helper; in SetUp it also keeps the test
    // body from running.
    void WaitForAdvert() {
        for (int i = 0; i < 200 && !RewardedAds::IsReady(); ++i) Step();
        ASSERT_TRUE(RewardedAds::IsReady());
        Step();  // the button becomes usable
    }
    // Expects an advert to be showing already. With none, the loop ends at once and the assertion
    // passes, so callers check the advert beforehand or the coins afterwards.
    void WatchToTheEnd() {
        for (int i = 0; i < 400 && RewardedAds::IsShowing(); ++i) Step();
        ASSERT_FALSE(RewardedAds::IsShowing());
    }
};

TEST_F(RewardVideoButtonTest, AnAdvertWatchedToItsEndPaysFiveHundredCoins) {
    Click("Title/FreeCoins");
    ASSERT_TRUE(RewardedAds::IsShowing());
    EXPECT_GT(RewardedAds::SecondsLeft(), 4);
    WatchToTheEnd();
    EXPECT_EQ(Manager().GetCurrency(), 500);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[ADS] Rewarded advert watched to the end (rewardedVideo)"));
    // The title's label must follow the balance, not just the stored amount.
    EXPECT_EQ(menu->titleMenu->currencyText->text, "500");
}

TEST_F(RewardVideoButtonTest, ASkippedAdvertPaysNothingAndALaterOnePaysOnce) {
    Click("Title/FreeCoins");
    Click("RewardedAdOverlay/Close");
    EXPECT_FALSE(RewardedAds::IsShowing());
    EXPECT_EQ(Manager().GetCurrency(), 0);
    WaitForAdvert();
    Click("Title/FreeCoins");
    WatchToTheEnd();
    // The balance was 0 after the skip, so 500 means one payment. A handler left over from the
    // skipped advert would pay as well and make it 1000.
    EXPECT_EQ(Manager().GetCurrency(), 500);
}

// A free-coins button of the menu, with the page that shows it.
struct FreeCoinsButton {
    // Only "Shop" is told apart in Reach; another value leads to the title page.
    const char* page;
    const char* widget;
};
constexpr FreeCoinsButton k_TitleButton{"Title", "Title/FreeCoins"};
constexpr FreeCoinsButton k_ShopButton{"Shop", "Shop/FreeCoins"};

struct SkipThenWatchCase {
    const char* name;
    FreeCoinsButton skippedOn;
    FreeCoinsButton watchedOn;
};
// GoogleTest prints a parameter through this operator, so a failure shows the case's name.
std::ostream& operator<<(std::ostream& out, const SkipThenWatchCase& c) { return out << c.name; }

class SkipThenWatchTest : public RewardVideoButtonTest, public ::testing::WithParamInterface<SkipThenWatchCase> {
protected:
    // The shop is opened only if it is not already current, as when both adverts are started
    // there. The wait comes last because the advert skipped before has to be replaced by a newly
    // loaded one.
    void Reach(const FreeCoinsButton& button) {
        if (std::string(button.page) == "Shop") {
            if (!IsCurrent(menu->ShopSelectMenu.Get())) menu->ShowShopMenu();
        } else {
            menu->ShowTitleScreen();
        }
        WaitForAdvert();
    }
};

TEST_P(SkipThenWatchTest, PaysFiveHundredOnceOnTheButtonWhoseAdvertShows) {
    const SkipThenWatchCase& c = GetParam();
    Reach(c.skippedOn);
    Click(c.skippedOn.widget);
    ASSERT_TRUE(RewardedAds::IsShowing());
    Click("RewardedAdOverlay/Close");
    Reach(c.watchedOn);
    Click(c.watchedOn.widget);
    ASSERT_TRUE(RewardedAds::IsShowing());
    WatchToTheEnd();
    EXPECT_EQ(Manager().GetCurrency(), 500);
    const auto infos = log.Texts(LogLevel::Info);
    // Counting the log line checks the single payment apart from the balance.
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "[ADS] Reward of 500 coins for 'rewardedVideo' on LocalSimulated"),
              1);
    // Neither button may stay subscribed once the advert is over, or the next advert would reach
    // its old handler too.
    EXPECT_EQ(RewardedAds::Completed().SubscriberCount(), 0);
    EXPECT_EQ(RewardedAds::Dismissed().SubscriberCount(), 0);
}

// The pairs cover changing buttons in both directions and using the shop's twice; the title's
// twice is the skipped advert test above.
INSTANTIATE_TEST_SUITE_P(FreeCoins, SkipThenWatchTest,
                         ::testing::Values(SkipThenWatchCase{"TitleThenShop", k_TitleButton, k_ShopButton},
                                           SkipThenWatchCase{"ShopThenTitle", k_ShopButton, k_TitleButton},
                                           SkipThenWatchCase{"ShopThenShop", k_ShopButton, k_ShopButton}),
                         CaseName());

TEST_F(RewardVideoButtonTest, TheBackKeyClosesTheAdvertWithoutWalkingTheMenu) {
    Click("Title/FreeCoins");
    Key("Escape");
    EXPECT_FALSE(RewardedAds::IsShowing());
    // If the key press also reached the menu, a dialog would open or the page would change.
    // Closing this way counts as a skip, so no coins are paid.
    EXPECT_FALSE(menu->IsModelWindowOpen());
    EXPECT_TRUE(IsCurrent(menu->titleMenu.Get()));
    EXPECT_EQ(Manager().GetCurrency(), 0);
}

TEST_F(RewardVideoButtonTest, NoAdvertReadyMeansNothingShows) {
    Click("Title/FreeCoins");
    // Closing uses up the loaded advert, and with no wait afterwards the next request comes too
    // early.
    Click("RewardedAdOverlay/Close");
    auto* button = engine.FindComponent<RewardVideoButton>();
    button->WatchRewardAd();  // reloading: not ready yet
    EXPECT_FALSE(RewardedAds::IsShowing());
}

TEST_F(RewardVideoButtonTest, AGiftOpensTheDialogWithItsOwnActionsAndAnswersGoBack) {
    auto* button = engine.FindComponent<RewardVideoButton>();
    button->GiveReward();
    // The gift is paid before the dialog is answered. Its amount is only known to lie from 100 to
    // 499, so the expected text is built from the balance.
    const int32_t first = Manager().GetCurrency();
    EXPECT_GE(first, 100);
    EXPECT_LT(first, 500);
    EXPECT_EQ(DialogTitle(), "REWARDED");
    EXPECT_EQ(DialogBody(), "You have been Rewarded With " + std::to_string(first) + "Coins.");
    EXPECT_EQ(menu->ModelWindow->AcceptButtonText->text, "Calim");
    button->GiveReward();
    // The second gift opens over the first, and its accept action must replace the earlier one;
    // adding to it would give 2.
    EXPECT_EQ(menu->ModelWindow->AcceptButton->onClick.ActionCount(), 1u);
    Step();
    Click("Dialog/Panel/Accept");
    EXPECT_TRUE(IsCurrent(menu->ModelWindow.Get()));  // the first gift's dialog beneath
    // Answering clears the actions, so the dialog uncovered beneath has none left to run.
    EXPECT_EQ(menu->ModelWindow->AcceptButton->onClick.ActionCount(), 0u);
}

TEST_F(RewardVideoButtonTest, TheHandlersGoWithTheAdvertOrWithTheButton) {
    Click("Title/FreeCoins");
    Click("RewardedAdOverlay/Close");
    EXPECT_EQ(RewardedAds::Completed().SubscriberCount(), 0);
    EXPECT_EQ(RewardedAds::Dismissed().SubscriberCount(), 0);
    WaitForAdvert();
    Click("Title/FreeCoins");
    // Only the clicked button subscribes, although the title and the shop each have one.
    EXPECT_EQ(RewardedAds::Completed().SubscriberCount(), 1);
    // The advert is still showing here, so the handlers must go with the button's removal and not
    // with the advert's closing.
    engine.Destroy(&engine.FindComponent<RewardVideoButton>()->Owner());
    engine.Destroy(&engine.FindComponent<RewardVideoButton>()->Owner());
    Step();
    EXPECT_EQ(RewardedAds::Completed().SubscriberCount(), 0);
    EXPECT_EQ(RewardedAds::Dismissed().SubscriberCount(), 0);
}

}  // namespace
}  // namespace hb::test
