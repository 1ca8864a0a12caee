// The battle's end screen on the real scenes: beside the stars it says what earned them,
// the home bases' health left out of their total.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/TextLabel.h"
#include "game/battle/ui/EndGameScreen.h"
#include "tests/game/battle/BattleSceneFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

struct HealthLeftCase {
    const char* name;
    const char* scene;
    size_t hurtBase;
    float damage;
    bool won;
    const char* shown;
};
std::ostream& operator<<(std::ostream& out, const HealthLeftCase& c) { return out << c.name; }

class EndGameScreenTest : public BattleSceneFixture, public ::testing::WithParamInterface<HealthLeftCase> {};

TEST_P(EndGameScreenTest, TheEndScreenSaysHowMuchHealthTheBasesKept) {
    const HealthLeftCase& c = GetParam();
    Load(c.scene);
    Step(2);
    ASSERT_LT(c.hurtBase, level->playerHomeBases().size());
    PlayerHomeBase* base = level->playerHomeBases()[c.hurtBase].Get();
    base->TakeDamage(c.damage, base->position(), nullptr);
    // The level's own end notices, as its state machine raises them.
    if (c.won) level->levelCompleted.Raise();
    else level->levelFailed.Raise();
    Step();
    TextLabel* line = Find<TextLabel>("EndGame/Panel/HealthLeft");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->Owner().ActiveInHierarchy());
    EXPECT_EQ(line->text, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Battles, EndGameScreenTest,
    ::testing::Values(HealthLeftCase{"MeadowWonUnhurt", "Battle01", 0, 0, true, "Stable health left: 100 of 100"},
                      HealthLeftCase{"MeadowWonHurt", "Battle01", 0, 25, true, "Stable health left: 75 of 100"},
                      HealthLeftCase{"RiverWonSecondHurt", "Battle02", 1, 30, true, "Stables' health left: 130 of 160"},
                      HealthLeftCase{"RiverLost", "Battle02", 0, 12.5f, false, "Stables' health left: 147.5 of 160"}),
    CaseName());

}  // namespace
}  // namespace hb::test
