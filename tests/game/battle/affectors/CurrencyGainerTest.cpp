// Passive income and the change record it reports.
#include "game/battle/affectors/CurrencyGainer.h"

#include <gtest/gtest.h>

#include "engine/base/Errors.h"

namespace hb::test {
namespace {

// Checks the change record's arithmetic and the timed payments of a gainer into a currency
// account. Each gainer is tied to its account by Initialize(account, addition, rate) and then
// driven by hand with Tick, so the passing of time is exact and no engine is needed.
TEST(CurrencyChangeInfoTest, DifferenceIsSignedAndItsMagnitudeIsNot) {
    const CurrencyChangeInfo info(10, 4);
    EXPECT_EQ(info.previousCurrency, 10);
    EXPECT_EQ(info.currentCurrency, 4);
    EXPECT_EQ(info.difference, -6);
    EXPECT_EQ(info.absoluteDifference, 6);
}

TEST(CurrencyGainerTest, ARateOfTwoWithAdditionFivePaysFiveEveryHalfSecond) {
    Currency account(0);
    CurrencyGainer gainer;
    std::vector<int> reported;
    gainer.currencyChanged.Subscribe([&](CurrencyChangeInfo i) { reported.push_back(i.difference); });
    gainer.Initialize(account, 5, 2);
    // 24 ticks of 0.02 s make 0.48 s, just short of the half second a rate of 2 asks for; the 25th
    // tick completes it.
    for (int i = 0; i < 24; ++i) gainer.Tick(0.02f);
    EXPECT_EQ(account.currentCurrency(), 0);
    gainer.Tick(0.02f);
    EXPECT_EQ(account.currentCurrency(), 5);
    for (int i = 0; i < 25; ++i) gainer.Tick(0.02f);
    EXPECT_EQ(account.currentCurrency(), 10);
    EXPECT_EQ(reported, (std::vector<int>{5, 5}));
}

TEST(CurrencyGainerTest, ARateOfZeroNeverPays) {
    Currency account(3);
    CurrencyGainer gainer;
    gainer.Initialize(account, 5, 0);
    // 200 seconds of ticks, with no payment and no trouble from a rate that has no finite
    // interval.
    for (int i = 0; i < 10000; ++i) gainer.Tick(0.02f);
    EXPECT_EQ(account.currentCurrency(), 3);
}

TEST(CurrencyGainerTest, ANegativeRateIsStoredThenRefusedLeavingTheTimerAsItWas) {
    Currency account(0);
    CurrencyGainer gainer;
    gainer.Initialize(account, 1, 1);
    try {
        gainer.UpdateGainRate(-1);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "currencyGainRate");
    }
    // The field keeps the refused -1, while the timer from Initialize still runs at one payment a
    // second.
    EXPECT_FLOAT_EQ(gainer.constantCurrencyGainRate, -1);
    gainer.Tick(1.0f);
    EXPECT_EQ(account.currentCurrency(), 1);
}

}  // namespace
}  // namespace hb::test
