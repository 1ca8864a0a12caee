// The health record on its own: damage, healing, the clamp, the side check and the
// repaired zero maximum, with the events each raises.
#include "game/battle/health/Damageable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/battle/health/SimpleAlignment.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

// Tests the health record without an engine or a scene. The fixture starts it at 100 of 100 and
// logs its five events as short texts, so each test compares both the order of the events and the
// health before and after. The parameterised table then checks which sides may harm which, first
// through TakeDamage, and last by asking an alignment directly.
class DamageableTest : public ::testing::Test {
protected:
    DamageableTest() {
        record.maxHealth = 100;
        record.startingHealth = 100;
        // Init comes after the two health fields, whose values it starts from, and before the
        // subscriptions, so that nothing from the setup lands in the log.
        record.Init();
        record.healthChanged.Subscribe([this](HealthChangeInfo i) { Note("healthChanged", i); });
        record.damaged.Subscribe([this](HealthChangeInfo i) { Note("damaged", i); });
        record.healed.Subscribe([this](HealthChangeInfo i) { Note("healed", i); });
        record.died.Subscribe([this](HealthChangeInfo i) { Note("died", i); });
        record.reachedMaxHealth.Subscribe([this] { events.push_back("reachedMaxHealth"); });
    }
    void Note(const char* what, const HealthChangeInfo& i) {
        // The cast drops fractions, so tests that compare these texts keep to whole health values.
        events.push_back(std::string(what) + " " + std::to_string(int(i.oldHealth)) + "->" + std::to_string(int(i.newHealth)));
    }

    Damageable record;
    std::vector<std::string> events;
};

TEST_F(DamageableTest, DamageOf30OnFullHealthChangesAndDamagesWithoutDying) {
    HealthChangeInfo info;
    EXPECT_TRUE(record.TakeDamage(30, nullptr, info));
    EXPECT_EQ(events, (std::vector<std::string>{"healthChanged 100->70", "damaged 100->70"}));
    EXPECT_FLOAT_EQ(record.currentHealth(), 70);
    // The difference is new minus old, 70 - 100 = -30, so damage is negative.
    EXPECT_FLOAT_EQ(info.healthDifference(), -30);
    EXPECT_FLOAT_EQ(info.absHealthDifference(), 30);
    EXPECT_EQ(info.damageable, &record);
}

TEST_F(DamageableTest, AnOverkillClampsToZeroDiesOnceAndRefusesTheNextHit) {
    HealthChangeInfo info;
    record.TakeDamage(30, nullptr, info);
    // Forgets the first hit, leaving the overkill's events by themselves.
    events.clear();
    EXPECT_TRUE(record.TakeDamage(500, nullptr, info));
    EXPECT_EQ(events, (std::vector<std::string>{"healthChanged 70->0", "damaged 70->0", "died 70->0"}));
    EXPECT_TRUE(record.isDead());
    events.clear();
    EXPECT_FALSE(record.TakeDamage(10, nullptr, info));
    EXPECT_TRUE(events.empty());
    // Even a refused hit fills in the record: both values are 0 and the 70->0 of the hit before is
    // overwritten.
    EXPECT_FLOAT_EQ(info.oldHealth, 0);
    EXPECT_FLOAT_EQ(info.newHealth, 0);
}

TEST_F(DamageableTest, NegativeDamageHealsToTheMaximumAndStillCountsAsDamage) {
    HealthChangeInfo info;
    record.TakeDamage(20, nullptr, info);
    events.clear();
    // 80 - (-50) would be 130 and is clamped to 100. The path is still that of damage, so damaged
    // is raised while healed and reachedMaxHealth are not.
    EXPECT_TRUE(record.TakeDamage(-50, nullptr, info));
    EXPECT_EQ(events, (std::vector<std::string>{"healthChanged 80->100", "damaged 80->100"}));
}

TEST_F(DamageableTest, IncreaseHealthClampsThenRaisesHealedAndReachedMaxHealth) {
    HealthChangeInfo info;
    record.TakeDamage(20, nullptr, info);
    events.clear();
    // 80 + 50 is clamped to 100, and the events report the clamped value. reachedMaxHealth follows
    // healed.
    const HealthChangeInfo healed = record.IncreaseHealth(50);
    EXPECT_EQ(events, (std::vector<std::string>{"healthChanged 80->100", "healed 80->100", "reachedMaxHealth"}));
    EXPECT_FLOAT_EQ(healed.newHealth, 100);
    EXPECT_TRUE(record.isAtMaxHealth());
}

TEST_F(DamageableTest, SetHealthNeitherClampsNorChecksAndRaisesOnlyHealthChanged) {
    record.SetHealth(250);
    EXPECT_FLOAT_EQ(record.currentHealth(), 250);
    // Health set to 0 this way raises no died event; a caller that needs a death has to go through
    // TakeDamage.
    record.SetHealth(0);
    EXPECT_EQ(events, (std::vector<std::string>{"healthChanged 100->250", "healthChanged 250->0"}));
}

TEST_F(DamageableTest, SetMaxHealthIgnoresNonPositiveValues) {
    record.SetMaxHealth(0);
    EXPECT_FLOAT_EQ(record.maxHealth, 100);
    // A maximum that is refused takes its starting health with it: the 3 is not stored either.
    record.SetMaxHealth(-5, 3);
    EXPECT_FLOAT_EQ(record.startingHealth, 100);
    // With one argument the starting health follows the maximum; with two, as below, each gets its
    // own value.
    record.SetMaxHealth(40);
    EXPECT_FLOAT_EQ(record.maxHealth, 40);
    EXPECT_FLOAT_EQ(record.startingHealth, 40);
    record.SetMaxHealth(60, 30);
    EXPECT_FLOAT_EQ(record.maxHealth, 60);
    EXPECT_FLOAT_EQ(record.startingHealth, 30);
}

TEST_F(DamageableTest, AZeroMaximumIsRepairedToOneWithAnError) {
    LogCapture log;
    record.maxHealth = 0;
    // Once the maximum is repaired to 1, the share is 0.5 / 1. Without the repair it would be a
    // division by zero.
    record.SetHealth(0.5f);
    EXPECT_FLOAT_EQ(record.normalisedHealth(), 0.5f);
    EXPECT_FLOAT_EQ(record.maxHealth, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Max Health is 0"));
}

// Who may harm whom: the attacker's side is asked about the target's side.
struct AlignmentCase {
    // Names the case in the test's title and, through the operator below, in failure messages.
    const char* name;
    int attacker;  // 0 none, 1 towers, 2 enemies
    int target;
    bool harms;
};

// GoogleTest prints parameters with this operator; without it a failure would show the struct's
// raw bytes.
std::ostream& operator<<(std::ostream& out, const AlignmentCase& c) { return out << c.name; }

class AlignmentTableTest : public ::testing::TestWithParam<AlignmentCase> {};

TEST_P(AlignmentTableTest, DamageAppliesOnlyWhereTheAttackersSideMayHarmTheTargets) {
    SimpleAlignment towers;
    SimpleAlignment enemies;
    // Each side lists the other and not itself, which is why hits within a side are refused in the
    // table.
    towers.opponents.emplace_back(&enemies);
    enemies.opponents.emplace_back(&towers);
    auto side = [&](int which) -> SimpleAlignment* { return which == 1 ? &towers : which == 2 ? &enemies : nullptr; };

    // Relies on the record's default health of 100, so an accepted hit of 10 leaves 90.
    Damageable target;
    target.Init();
    target.alignment.objectReference = side(GetParam().target);
    HealthChangeInfo info;
    // The return value says whether the hit was applied; the health check after it makes sure a
    // refused hit took nothing.
    EXPECT_EQ(target.TakeDamage(10, side(GetParam().attacker), info), GetParam().harms);
    EXPECT_FLOAT_EQ(target.currentHealth(), GetParam().harms ? 90.0f : 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Sides, AlignmentTableTest,
                         ::testing::Values(AlignmentCase{"TowerHitsEnemy", 1, 2, true},
                                           AlignmentCase{"EnemyHitsTower", 2, 1, true},
                                           AlignmentCase{"EnemyHitsEnemy", 2, 2, false},
                                           AlignmentCase{"TowerHitsTower", 1, 1, false},
                                           AlignmentCase{"NoSideAlwaysHarms", 0, 2, true},
                                           AlignmentCase{"TargetWithoutSideIsAlwaysHarmed", 2, 0, true}),
                         CaseName());

// OtherKind answers true to every question, so the refusal can only come from the alignment being
// asked. That one has no opponents here, yet an absent other is still open to harm.
TEST(SimpleAlignmentTest, AnAbsentOtherMayBeHarmedAndAnotherKindNever) {
    struct OtherKind : IAlignmentProvider {
        bool CanHarm(const IAlignmentProvider*) const override { return true; }
    } other;
    SimpleAlignment towers;
    EXPECT_TRUE(towers.CanHarm(nullptr));
    EXPECT_FALSE(towers.CanHarm(&other));
    EXPECT_FALSE(towers.CanHarm(&towers));
}

}  // namespace
}  // namespace hb::test
