// The rating dialogue and the prompt that shows it on the real "MainMenu".
#include "game/ui/RatingPrompt.h"

#include <gtest/gtest.h>

#include "engine/services/Preferences.h"
#include "tests/game/ui/MenuFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

class RatingTest : public MenuFixture {
protected:
    // Null while no dialogue is up. It is searched for on each call because answering removes the
    // dialogue, which leaves an older pointer dangling.
    RateUsDialogue* Dialogue() { return engine.FindComponent<RateUsDialogue>(); }
    void Visit() {
        Restart();
        Step(60);  // the prompt waits a second of the menu's time
    }
};

TEST_F(RatingTest, TheThirdVisitAsksAndNeverMeansNever) {
    Visit();
    Visit();
    EXPECT_EQ(Dialogue(), nullptr);
    Visit();
    RateUsDialogue* dialogue = Dialogue();
    ASSERT_NE(dialogue, nullptr);
    // The prompt listens only while its dialogue is open: one subscriber now, none after the
    // answer. The event is static, so a handler left behind would outlive the scene it belongs to.
    EXPECT_EQ(RateUsDialogue::RatingCompleted().SubscriberCount(), 1);
    Click("RateUsDialogue/Panel/Never");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Never!"));
    EXPECT_EQ(Preferences::GetInt(RatingPrompt::k_DoneKey), 1);
    EXPECT_EQ(RateUsDialogue::RatingCompleted().SubscriberCount(), 0);
    EXPECT_EQ(Dialogue(), nullptr);
    // Three more visits are as many as brought up the first dialogue, so it is the stored done
    // mark that keeps the prompt quiet here, not a count that is still too low.
    for (int i = 0; i < 3; ++i) Visit();
    EXPECT_EQ(Dialogue(), nullptr);
}

TEST_F(RatingTest, NotNowAsksAgainAfterThreeMoreVisits) {
    // Two visits are stored beforehand, so the next one counts as the third and asks.
    Preferences::SetInt(RatingPrompt::k_VisitsKey, 2);
    Visit();
    ASSERT_NE(Dialogue(), nullptr);
    Click("RateUsDialogue/Panel/NotNow");
    // Not now sets the count back to 0 and leaves the prompt alive: the next two visits bring it
    // to 2 without asking, and the third asks again.
    EXPECT_EQ(Preferences::GetInt(RatingPrompt::k_VisitsKey), 0);
    Visit();
    Visit();
    EXPECT_EQ(Dialogue(), nullptr);
    Visit();
    EXPECT_NE(Dialogue(), nullptr);
}

TEST_F(RatingTest, AHighRatingOffersTheStorePageAndOpensIt) {
    Preferences::SetInt(RatingPrompt::k_VisitsKey, 2);
    Visit();
    RateUsDialogue* dialogue = Dialogue();
    ASSERT_NE(dialogue, nullptr);
    // The slider is moved before the click because the RateUs button is offered only for a high
    // rating; the step lets the page take up the change.
    dialogue->ratingSlider->SetValue(5);
    Step();
    Click("RateUsDialogue/Panel/RateUs");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Thank you for your positive rating!"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[LINK] Would open https://store.example.org/apps/hoofbeat"));
    EXPECT_EQ(Preferences::GetInt(RatingPrompt::k_DoneKey), 1);
}

TEST_F(RatingTest, TheBackKeyAnswersNotNowAndLeavesTheMenuAsItIs) {
    Preferences::SetInt(RatingPrompt::k_VisitsKey, 2);
    Visit();
    ASSERT_NE(Dialogue(), nullptr);
    Key("Escape");
    EXPECT_EQ(Dialogue(), nullptr);
    EXPECT_EQ(Preferences::GetInt(RatingPrompt::k_VisitsKey), 0);
    EXPECT_FALSE(menu->IsModelWindowOpen());  // the quit dialog did not open as well
    // With the dialogue gone the key belongs to the menu again, so the second press opens the quit
    // dialog that the first one did not.
    Key("Escape");
    EXPECT_TRUE(menu->IsModelWindowOpen());
}

TEST_F(RatingTest, ThePromptWaitsWhileTheMenusDialogIsOpen) {
    Preferences::SetInt(RatingPrompt::k_VisitsKey, 2);
    // Open and a single step are used instead of Visit, since the quit dialog has to be up before
    // the prompt's waiting time has run out.
    Open();
    Step();
    menu->QuitGame();
    Step(80);
    EXPECT_EQ(Dialogue(), nullptr);
    menu->Back();
    // Two frames are enough, because the waiting time already passed behind the dialog during the
    // 80 steps. Only the open dialog was holding the prompt back.
    Step(2);
    EXPECT_NE(Dialogue(), nullptr);
}

struct SliderCase {
    const char* name;
    float value;
    bool rate;
    // Lets a failing case be printed by its name.
    friend std::ostream& operator<<(std::ostream& out, const SliderCase& c) { return out << c.name; }
};

class RateUsSliderTest : public MenuFixture, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(RateUsSliderTest, FourOrFiveStarsOfferTheStoreFewerOfferFeedback) {
    Preferences::SetInt(RatingPrompt::k_VisitsKey, 2);
    Open();
    Step(60);
    RateUsDialogue* dialogue = engine.FindComponent<RateUsDialogue>();
    ASSERT_NE(dialogue, nullptr);
    // The value goes straight to the handler, past the slider, so halves and the out-of-range 6
    // arrive unchanged.
    dialogue->OnSliderValueChanged(GetParam().value);
    EXPECT_EQ(dialogue->rateUsButton->ActiveSelf(), GetParam().rate);
    EXPECT_EQ(dialogue->feedbackButton->ActiveSelf(), !GetParam().rate);
}

// The halves follow rounding to the even number: 3.5 becomes 4 and offers the store, 2.5 becomes 2
// and offers feedback, and 4.5 offers the store whichever way it goes. The 6 shows that the high
// ratings have an upper end as well.
INSTANTIATE_TEST_SUITE_P(Stars, RateUsSliderTest,
                         ::testing::Values(SliderCase{"Five", 5, true}, SliderCase{"Three", 3, false},
                                           SliderCase{"ThreeAndAHalfIsFour", 3.5f, true},
                                           SliderCase{"FourAndAHalfIsFour", 4.5f, true},
                                           SliderCase{"TwoAndAHalfIsTwo", 2.5f, false},
                                           SliderCase{"SixIsNoRating", 6, false}),
                         CaseName());

}  // namespace
}  // namespace hb::test
