// The in-level balance stays at the ends of its 32-bit range instead of overflowing.
#include "game/core/Currency.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace hb::test {
namespace {

constexpr int32_t k_Max = std::numeric_limits<int32_t>::max();
constexpr int32_t k_Min = std::numeric_limits<int32_t>::min();

// One call of AddCurrency: the balance before, the amount added, the balance expected after, and
// whether listeners hear of it.
struct SaturationCase {
    const char* name;
    int32_t start;
    int32_t increment;
    int32_t balance;
    bool notified;
    // GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes.
    friend void PrintTo(const SaturationCase& c, std::ostream* os) { *os << c.name; }
};

class CurrencySaturation : public ::testing::TestWithParam<SaturationCase> {};

TEST_P(CurrencySaturation, AddCurrency) {
    const auto& c = GetParam();
    Currency money(c.start);
    int notices = 0;
    money.currencyChanged.Subscribe([&notices] { ++notices; });
    money.AddCurrency(c.increment);
    EXPECT_EQ(money.currentCurrency(), c.balance);
    EXPECT_EQ(notices, c.notified ? 1 : 0);
}

// PastTheTop starts at 2147483642 and adds 10; the sum 2147483652 does not fit, so the balance
// stops at 2147483647 with one notice. AtTheTop cannot move, so it gives no notice.
INSTANTIATE_TEST_SUITE_P(Currency, CurrencySaturation,
                         ::testing::Values(SaturationCase{"UpToTheTop", k_Max - 5, 5, k_Max, true},
                                           SaturationCase{"PastTheTop", k_Max - 5, 10, k_Max, true},
                                           SaturationCase{"AtTheTop", k_Max, 1, k_Max, false},
                                           SaturationCase{"PastTheBottom", k_Min + 5, -10, k_Min, true},
                                           SaturationCase{"AtTheBottom", k_Min, -1, k_Min, false},
                                           SaturationCase{"DownFromTheTop", k_Max, -1, k_Max - 1, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Negating the lowest cost gives 2147483648, one more than the type holds, so the payout must be
// clamped as well. From the bottom, a cost of 1 is refused and the balance stays put.
TEST(Currency, ABuyAtTheLowestCostStaysAtTheTop) {
    Currency money(k_Max - 1);
    EXPECT_TRUE(money.TryPurchase(k_Min));  // a negative cost pays out
    EXPECT_EQ(money.currentCurrency(), k_Max);
    Currency debt(k_Min);
    EXPECT_FALSE(debt.TryPurchase(1));
    EXPECT_EQ(debt.currentCurrency(), k_Min);
}

}  // namespace
}  // namespace hb::test
