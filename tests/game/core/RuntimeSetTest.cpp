/*
 * Covers several small game helpers: a set of live components, an average of positions, a
 * reference that yields an interface, and the currency balance. The component tests run in an
 * engine fixture because they need real objects that can be placed and destroyed. The currency
 * tests need no engine; they watch the change notice as well as the balance.
 */
#include "game/core/RuntimeSet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/core/Currency.h"
#include "game/core/SerializableInterface.h"
#include "game/core/VectorHelper.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

class Member : public Component {};
class MemberSet : public RuntimeSet<Member> {};

class CoreHelpersTest : public EngineFixture {};

TEST_F(CoreHelpersTest, RuntimeSetKeepsOneEntryPerMemberInJoiningOrder) {
    MemberSet set;
    auto& a = Create("a").AddComponent<Member>();
    auto& b = Create("b").AddComponent<Member>();
    set.Add(&a);
    set.Add(&b);
    // Adding a again is ignored and does not move it behind b. Removing it twice below is harmless
    // too.
    set.Add(&a);
    EXPECT_EQ(set.Items, (std::vector<Member*>{&a, &b}));
    set.Remove(&a);
    set.Remove(&a);
    EXPECT_EQ(set.Items, (std::vector<Member*>{&b}));
}

// The absent entry adds nothing to the sum but still counts in the divisor: (2 + 0) / 2 = 1. An
// empty list divides zero by zero, which gives NaN on each axis.
TEST_F(CoreHelpersTest, AveragePositionCountsAbsentEntries) {
    auto& a = Create("a").AddComponent<Member>();
    a.GetTransform().SetPosition({2, 0, 0});
    std::vector<Member*> withAbsent{&a, nullptr};
    Vector3 avg = VectorHelper::FindAveragePosition(withAbsent);
    EXPECT_FLOAT_EQ(avg.x, 1.0f);
    Vector3 none = VectorHelper::FindAveragePosition(std::vector<Member*>{});
    EXPECT_TRUE(std::isnan(none.x) && std::isnan(none.y) && std::isnan(none.z));
}

class IGreeter : public ISerializableInterface {
public:
    virtual int Greet() const = 0;
};
class Greeter : public Component, public IGreeter {
public:
    int Greet() const override { return 7; }
};

TEST_F(CoreHelpersTest, InterfaceReferenceCastsOnceAndKeepsTheAnswerWhileItsObjectLives) {
    SerializableInterface<IGreeter> reference;
    EXPECT_EQ(reference.GetInterface(), nullptr);  // nothing referenced: stays empty

    auto& first = Create("first").AddComponent<Greeter>();
    auto& second = Create("second").AddComponent<Greeter>();
    reference.objectReference = &first;
    ASSERT_EQ(reference.GetInterface(), static_cast<IGreeter*>(&first));
    EXPECT_EQ(reference.GetInterface()->Greet(), 7);
    // Pointing the reference elsewhere after the first cast does not refresh the answer.
    reference.objectReference = &second;
    EXPECT_EQ(reference.GetInterface(), static_cast<IGreeter*>(&first));  // cached

    // The cached answer goes with the object it came from. The result is null even though
    // objectReference now names a living greeter, so there is no second cast.
    engine.DestroyImmediately(&first.Owner());
    EXPECT_EQ(reference.GetInterface(), nullptr);

    SerializableInterface<IGreeter> wrong;
    // Member does not implement IGreeter. A wrong object is an error, unlike an unset reference,
    // which gives null.
    wrong.objectReference = &Create("plain").AddComponent<Member>();
    EXPECT_THROW((void)wrong.GetInterface(), InvalidOperationError);
}

// One purchase: the balance before, the cost, whether it succeeds, the balance after and how many
// change notices are sent.
struct CurrencyCase {
    const char* name;
    int start;
    int cost;
    bool bought;
    int balance;
    int notices;
};

std::ostream& operator<<(std::ostream& out, const CurrencyCase& c) { return out << c.name; }

class CurrencyCases : public ::testing::TestWithParam<CurrencyCase> {};

TEST_P(CurrencyCases, TryPurchase) {
    const auto& c = GetParam();
    Currency money(c.start);
    int notices = 0;
    money.currencyChanged.Subscribe([&] { ++notices; });
    EXPECT_EQ(money.TryPurchase(c.cost), c.bought);
    EXPECT_EQ(money.currentCurrency(), c.balance);
    EXPECT_EQ(notices, c.notices);
}

// A cost equal to the balance is accepted, 100 of 100 leaving 0, while 101 is refused and changes
// nothing. Free purchases succeed but send no notice, since the balance stays the same.
INSTANTIATE_TEST_SUITE_P(Currency, CurrencyCases,
                         ::testing::Values(CurrencyCase{"SpendsTheWholeBalance", 100, 100, true, 0, 1},
                                           CurrencyCase{"RefusesOneCoinTooMany", 100, 101, false, 100, 0},
                                           CurrencyCase{"FreeWithNothing", 0, 0, true, 0, 0},
                                           CurrencyCase{"FreeChangesNothing", 150, 0, true, 150, 0},
                                           CurrencyCase{"PaysFromTheBalance", 150, 20, true, 130, 1}),
                         CaseName());

// Adding 0 is silent, then 10 - 30 gives -20 with one notice, sent after the balance has changed.
// Affording is a plain comparison even in debt: a cost of -20 fits a balance of -20, and -19 does
// not.
TEST(Currency, AddNotifiesOnlyOnChangeAndAcceptsNegatives) {
    Currency money(10);
    std::vector<int> seen;
    money.currencyChanged.Subscribe([&] { seen.push_back(money.currentCurrency()); });
    money.AddCurrency(0);
    money.AddCurrency(-30);
    EXPECT_EQ(seen, std::vector<int>{-20});
    EXPECT_TRUE(money.CanAfford(-20));
    EXPECT_FALSE(money.CanAfford(-19));
}

}  // namespace
}  // namespace hb::test
