// The horse chosen in the stable is the one ridden in a level, with its own stamina and
// health and the decorations it wears.
#include <gtest/gtest.h>

#include "engine/services/Preferences.h"
#include "game/stable/Decorations.h"
#include "tests/game/levels/LevelSceneFixture.h"

namespace hb::test {
namespace {

class ChosenHorseTest : public LevelSceneFixture {};

TEST_F(ChosenHorseTest, TheStablesChoiceRidesWithItsValuesAndDecorations) {
    Preferences::SetInt("Horse", 2);
    Preferences::SetInt("StaminaVar2", 60);
    Preferences::SetInt("HealthVar2", 140);
    Decorations::SetWorn(2, 1, true);   // armour on
    Decorations::SetWorn(2, 5, false);  // a horn bought but taken off
    Preferences::SetInt(Decorations::BoughtKey(2, 5), 1);
    Open("Level01");
    Frames(3);
    HorseRider* rider = HorseRider::Current();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->Owner().name, "Horse2");
    for (const char* other : {"Horses/Horse0", "Horses/Horse1", "Horses/Horse3"})
        EXPECT_FALSE(ActiveScene().Find(other)->ActiveSelf()) << other;
    EXPECT_EQ(rider->MaxStamina(), 60);
    EXPECT_EQ(rider->Stamina(), 60);
    EXPECT_EQ(rider->MaxHealth(), 140);
    EXPECT_TRUE(ActiveScene().Find("Horses/Horse2/Model/Armour")->ActiveSelf());
    EXPECT_FALSE(ActiveScene().Find("Horses/Horse2/Model/NeckPivot/HornLeft")->ActiveSelf());
    EXPECT_FALSE(ActiveScene().Find("Horses/Horse2/Model/Carriage")->ActiveSelf());
    EXPECT_EQ(PlaySessionManager::Instance()->playerController.Get(), &rider->Owner());
}

TEST_F(ChosenHorseTest, WithNothingChosenTheFirstHorseRides) {
    Open("Level01");
    Frames(3);
    ASSERT_NE(HorseRider::Current(), nullptr);
    EXPECT_EQ(HorseRider::Current()->Owner().name, "Horse0");
    EXPECT_EQ(HorseRider::Current()->MaxStamina(), 100);
}

}  // namespace
}  // namespace hb::test
