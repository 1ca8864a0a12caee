/*
 * Checks the coefficients that the filter setters compute and how Update treats values that are
 * not finite. The coefficients are read straight from the fields and compared exactly, often by
 * setting up two filters that should come out the same. 44100 / 4 = 11025 is the highest cut-off
 * the clamped designs use.
 */
#include "game/audio/BQFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hb::test {
namespace {

using Setter = void (BQFilter::*)(float, float) noexcept;

struct Design {
    const char* name;
    Setter set;
};

// All-pass is left out because it clamps neither value, as its own test below shows.
const Design k_Clamped[] = {
    {"low-pass", &BQFilter::SetLowPass},
    {"high-pass", &BQFilter::SetHighPass},
    {"band-pass", &BQFilter::SetBandPass},
    {"band-stop", &BQFilter::SetBandStop},
};

// Compares exactly, so both filters must have been clamped to the very same inputs. NaN
// coefficients would fail here, since NaN is not equal to itself.
void ExpectSameCoefficients(const BQFilter& a, const BQFilter& b) {
    EXPECT_EQ(a.a0, b.a0);
    EXPECT_EQ(a.a1, b.a1);
    EXPECT_EQ(a.a2, b.a2);
    EXPECT_EQ(a.a3, b.a3);
    EXPECT_EQ(a.a4, b.a4);
}

TEST(BQFilterTest, CutoffAboveAQuarterOfTheRateAndResonanceBelowAHundredthAreClamped) {
    for (const Design& d : k_Clamped) {
        SCOPED_TRACE(d.name);
        BQFilter high, limit, zeroQ, minQ;
        (high.*d.set)(20000, 1);
        (limit.*d.set)(11025, 1);
        ExpectSameCoefficients(high, limit);
        (zeroQ.*d.set)(1000, 0);
        (minQ.*d.set)(1000, 0.01f);
        ExpectSameCoefficients(zeroQ, minQ);
        // A negative cut-off counts as the smallest positive float, not as zero.
        BQFilter negative, tiniest;
        (negative.*d.set)(-50, 1);
        (tiniest.*d.set)(std::numeric_limits<float>::denorm_min(), 1);
        ExpectSameCoefficients(negative, tiniest);
    }
}

TEST(BQFilterTest, LowPassCoefficientsFollowTheCookbookInFloat) {
    BQFilter f;
    f.SetLowPass(1000, 0.7071f);
    // The constants are floats and the order of operations matters: the checks are exact, and
    // double or another grouping could change the last bit.
    const float w = 1000.0f * 6.2831855f / 44100.0f;
    const float c = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * 0.7071f);
    const float d = 1.0f + alpha;
    EXPECT_EQ(f.a0, (1.0f - c) * 0.5f / d);
    EXPECT_EQ(f.a1, (1.0f - c) / d);
    EXPECT_EQ(f.a3, -2.0f * c / d);
    EXPECT_EQ(f.a4, (1.0f - alpha) / d);
    // A gain of exactly one at DC once settled.
    float y = 0;
    for (int i = 0; i < 20000; ++i) y = f.Update(1);
    EXPECT_NEAR(y, 1.0f, 1e-4f);
}

TEST(BQFilterTest, AllPassWithZeroResonanceIsTurnedIntoSilenceNotNaN) {
    BQFilter f;
    f.SetAllPass(1000, 0);
    EXPECT_TRUE(std::isnan(f.a0));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.Update(0.5f), 0.0f);
    EXPECT_EQ(f.x1, 0.5f);  // the input itself is kept
    EXPECT_EQ(f.y1, 0.0f);
    EXPECT_EQ(f.y2, 0.0f);
    // Nor is its cut-off held to a quarter of the rate.
    BQFilter over, limit;
    over.SetAllPass(20000, 1);
    limit.SetAllPass(11025, 1);
    EXPECT_NE(over.a1, limit.a1);
}

TEST(BQFilterTest, NaNInputIsDroppedButInfinityIsKept) {
    BQFilter f;
    f.a0 = 1;
    // NaN goes into the history as 0 too, so it cannot spread to later samples.
    EXPECT_EQ(f.Update(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(f.x1, 0.0f);
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(f.Update(inf), inf);
    EXPECT_EQ(f.x1, inf);
    EXPECT_EQ(f.y1, inf);
}

}  // namespace
}  // namespace hb::test
