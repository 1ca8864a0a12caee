// The simulated rewarded-advert network: ready after its load, the overlay's countdown on
// the real clock, completion only for an advert watched to its end, dismissal for one
// closed early.
#include "engine/services/RewardedAds.h"

#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "tests/engine/ui/UiFixture.h"

namespace hb::test {
namespace {

class RewardedAdsTest : public UiFixture {
protected:
    void SetUp() override {
        // The handler writes into this fixture, so TearDown has to unsubscribe it before the
        // fixture goes.
        token = RewardedAds::Completed().Subscribe([this](const std::string& network, const std::string& placement) {
            completions.push_back(network + "/" + placement);
        });
    }
    void TearDown() override {
        RewardedAds::Completed().Unsubscribe(token);
        // The time scale is shared by all tests in the process, and the first test leaves it at 0.
        Time::SetTimeScale(1);
        UiFixture::TearDown();
    }
    EventToken token = 0;
    std::vector<std::string> completions;
};

TEST_F(RewardedAdsTest, AnAdvertIsReadyAfterItsLoadAndCompletesAtTheEndOfItsCountdown) {
    EXPECT_FALSE(RewardedAds::Show());
    RewardedAds::Load();
    Step(45);  // 0.9 s
    EXPECT_FALSE(RewardedAds::IsReady());
    // 55 frames of 0.02 s make 1.1 s, so the load ends between 0.9 s and 1.1 s.
    Step(10);
    ASSERT_TRUE(RewardedAds::IsReady());
    Time::SetTimeScale(0);  // the game's clock does not hold the advert
    ASSERT_TRUE(RewardedAds::Show("menu"));
    Step();
    EXPECT_TRUE(ui->FindWidgetRect("RewardedAdOverlay/Close").has_value());
    // 201 frames, or 4.02 s, after Show the advert still runs; the 60 that follow bring it to 5.22
    // s, past its end.
    Step(200);
    EXPECT_TRUE(RewardedAds::IsShowing());
    EXPECT_TRUE(completions.empty());
    Step(60);
    EXPECT_FALSE(RewardedAds::IsShowing());
    EXPECT_EQ(completions, (std::vector<std::string>{"LocalSimulated/menu"}));
    Step();
    EXPECT_FALSE(ui->FindWidgetRect("RewardedAdOverlay/Close").has_value());
}

TEST_F(RewardedAdsTest, ClosingEarlyRaisesOnlyTheDismissalAndLoadsTheNextAdvert) {
    std::vector<std::string> dismissals;
    const EventToken dismissal = RewardedAds::Dismissed().Subscribe(
        [&](const std::string& network, const std::string& placement) { dismissals.push_back(network + "/" + placement); });
    RewardedAds::Load();
    Step(60);
    ASSERT_TRUE(RewardedAds::Show("shop"));
    Step(30);
    // The click is planned for the next frame, and the three steps leave time for it to take
    // effect.
    Script("[{\"frame\": " + std::to_string(script->FrameNumber() + 1) + ", \"click\": \"RewardedAdOverlay/Close\"}]");
    Step(3);
    EXPECT_FALSE(RewardedAds::IsShowing());
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(dismissals, (std::vector<std::string>{"LocalSimulated/shop"}));
    // The handler refers to a local vector, so it must not outlive this test.
    RewardedAds::Dismissed().Unsubscribe(dismissal);
    EXPECT_FALSE(RewardedAds::IsReady());
    // No second Load is called: closing the advert has started the next one, which is ready within
    // 1.2 s.
    Step(60);
    EXPECT_TRUE(RewardedAds::IsReady());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[ADS] Advert closed before its end; no reward"));
}

}  // namespace
}  // namespace hb::test
