#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "game/battle/WaveManager.h"
#include "tests/game/battle/BattleSceneFixture.h"

namespace hb::test {
namespace {

class BattleCountersTest : public BattleSceneFixture {};

TEST_F(BattleCountersTest, MoneyWaveAndBaseHealthFollowTheBattle) {
    Load("Battle01");
    Step(2);
    TextLabel* money = Find<TextLabel>("BattleCanvas/Money");
    TextLabel* wave = Find<TextLabel>("BattleCanvas/Wave");
    TextLabel* health = Find<TextLabel>("BattleCanvas/BaseHealth");
    ASSERT_TRUE(money && wave && health);
    EXPECT_EQ(money->text, std::to_string(level->currency().currentCurrency()));
    EXPECT_FALSE(wave->Owner().ActiveSelf()) << "hidden until the first wave";
    EXPECT_EQ(health->text, "100");
    level->currency().AddCurrency(25);
    EXPECT_EQ(money->text, std::to_string(level->currency().currentCurrency()));
    level->BuildingCompleted();
    ASSERT_TRUE(StepUntil([&] { return wave->Owner().ActiveSelf(); }, 400));
    EXPECT_EQ(wave->text, "1/" + std::to_string(level->waveManager()->totalWaves()));
}

}  // namespace
}  // namespace hb::test
