// The riding controller: paces with weight, turning, jumping, stamina and health, and the
// one place its controls can be held.
#include <gtest/gtest.h>

#include "engine/base/Transform.h"
#include "engine/riding/RiderHazard.h"
#include "tests/engine/riding/RidingFixture.h"

namespace hb {
// Lets the test framework print a gait as text in failures. It has to stand in the namespace of
// Gait, because the framework finds it by argument-dependent lookup.
inline void PrintTo(Gait gait, std::ostream* out) { *out << ToString(gait); }
}  // namespace hb

namespace hb::test {
namespace {

class HorseRiderTest : public RidingFixture {};

TEST_F(HorseRiderTest, PushingOnGathersPaceFromWalkToGallopAndLettingGoStopsIt) {
    HorseRider& horse = MakeHorse();
    Seconds(0.5f);
    EXPECT_EQ(horse.CurrentGait(), Gait::Stand);
    EXPECT_TRUE(horse.IsGrounded());
    Hold("W");
    // The times add up while W stays down: walking is checked after 0.6 seconds, trotting after
    // 1.6 and galloping after 3.6.
    Seconds(0.6f);
    EXPECT_EQ(horse.CurrentGait(), Gait::Walk);
    Seconds(1.0f);
    EXPECT_EQ(horse.CurrentGait(), Gait::Trot);
    Seconds(2.0f);
    EXPECT_EQ(horse.CurrentGait(), Gait::Gallop);
    EXPECT_NEAR(horse.Speed(), horse.gallopSpeed, 0.01f);
    // Measures the distance covered in one second, so the reported speed is checked against real
    // movement along z.
    const float z = horse.GetTransform().Position().z;
    Seconds(1.0f);
    EXPECT_NEAR(horse.GetTransform().Position().z - z, horse.gallopSpeed, 0.5f);
    Release("W");
    Seconds(2.5f);
    EXPECT_EQ(horse.CurrentGait(), Gait::Stand);
}

TEST_F(HorseRiderTest, TurnsQuickerAtAWalkThanAtAGallop) {
    HorseRider& horse = MakeHorse();
    Step();
    Hold("D");
    Seconds(1.0f);
    const float standing = horse.Heading();
    EXPECT_NEAR(standing, horse.walkTurnRate, 3);
    Release("D");
    Hold("W");
    Seconds(4);
    // Without a gallop the turn below would be measured at the wrong pace, so the test stops here.
    ASSERT_EQ(horse.CurrentGait(), Gait::Gallop);
    const float before = horse.Heading();
    Hold("A");
    Seconds(0.5f);
    // D raises the heading and A lowers it, hence the subtraction in this order. Half a second
    // gives half the yearly rate's worth of turn.
    const float turned = before - horse.Heading();
    EXPECT_NEAR(turned, horse.gallopTurnRate * 0.5f, 3);
}

TEST_F(HorseRiderTest, GallopingDrainsStaminaAndAWindedHorseWalksUntilItHasRecovered) {
    // Set before the horse is made, which then starts with 40 as its stamina.
    stamina.value = 40;
    HorseRider& horse = MakeHorse();
    Step();
    EXPECT_EQ(horse.Stamina(), 40);
    Hold("W");
    Seconds(4);
    ASSERT_EQ(horse.CurrentGait(), Gait::Gallop);
    EXPECT_LT(horse.Stamina(), 40);
    // 40 stamina at 9 a second lasts a little over four seconds of gallop.
    float galloped = 0;
    // The limit of ten seconds ends the loop if the horse never tires. Only time after the first
    // four seconds is counted.
    for (; !horse.IsWinded() && galloped < 10; galloped += kDelta) Step();
    EXPECT_TRUE(horse.IsWinded());
    // Part of the gallop lies before the loop, so less than the full time is left: at a drain of
    // 9, 40 / 9 - 1.6 is about 2.8 seconds, give or take half a second.
    EXPECT_NEAR(galloped, 40.0f / horse.staminaDrain - 1.6f, 0.5f);
    // W is still held, so the walk is forced by the lack of breath and not by the rider.
    Seconds(2);
    EXPECT_EQ(horse.CurrentGait(), Gait::Walk);
    // Walking brings it back; from a third of its stamina on it may gallop again.
    for (float walked = 0; horse.IsWinded() && walked < 5; walked += kDelta) Step();
    EXPECT_FALSE(horse.IsWinded());
    EXPECT_GE(horse.Stamina(), 40 * horse.windedRecovery);
    // No key has changed since the start; recovery alone lets the held W build up to a gallop
    // again.
    Seconds(3);
    EXPECT_EQ(horse.CurrentGait(), Gait::Gallop);
}

TEST_F(HorseRiderTest, JumpsFromTheGroundOnlyAndLandsAgain) {
    HorseRider& horse = MakeHorse();
    Seconds(0.5f);
    Tap("Space");
    Seconds(0.2f);
    EXPECT_FALSE(horse.IsGrounded());
    const float high = horse.GetTransform().Position().y;
    EXPECT_GT(high, 0.5f);
    // Pressed in the air. The horse may still rise a little from the first jump, so the check
    // below allows 0.6 more height.
    Tap("Space");
    Seconds(0.1f);
    EXPECT_LT(horse.GetTransform().Position().y, high + 0.6f);
    Seconds(1.5f);
    EXPECT_TRUE(horse.IsGrounded());
    EXPECT_NEAR(horse.GetTransform().Position().y, 0, 0.05f);
}

TEST_F(HorseRiderTest, ABlockedRiderIgnoresTheKeysUntilItsHolderLetsGo) {
    HorseRider& horse = MakeHorse();
    // Only the addresses of these two variables matter: each identifies one holder of the block.
    int pauseMenu = 0;
    int endScreen = 0;
    RiderInput::Block(&pauseMenu);
    RiderInput::Block(&endScreen);
    Hold("W");
    Seconds(1);
    EXPECT_EQ(horse.CurrentGait(), Gait::Stand);
    // One holder has let go but the other has not, so the horse must still stand.
    RiderInput::Unblock(&pauseMenu);
    Seconds(1);
    EXPECT_EQ(horse.CurrentGait(), Gait::Stand);
    // W was pressed during the block and is still down, so it takes effect without a new press.
    RiderInput::Unblock(&endScreen);
    Seconds(1);
    EXPECT_NE(horse.CurrentGait(), Gait::Stand);
}

TEST_F(HorseRiderTest, RunningIntoAHazardCostsHealthOncePerKnockUntilTheHorseIsDown) {
    health.value = 50;
    HorseRider& horse = MakeHorse();
    int depleted = 0;
    horse.healthDepleted.AddAction([&depleted] { ++depleted; });
    for (int i = 0; i < 3; ++i) {
        SceneObject& fallen = Create("Log");
        // The logs lie at z 8, 20 and 32, in the path of a horse that starts at the origin and
        // runs along z.
        fallen.GetTransform().SetPosition({0, 0.5f, 8.0f + 12.0f * static_cast<float>(i)});
        auto& box = fallen.AddComponent<BoxShape>();
        box.size = {6, 1, 0.5f};
        fallen.AddComponent<RiderHazard>().damage = 20;
    }
    Step();
    EXPECT_EQ(horse.Health(), 50);
    Hold("W");
    Seconds(12);
    // Knocks of 20 take 50 to 30, then 10, then 0: health stops at zero and does not become -10.
    EXPECT_EQ(horse.Health(), 0);
    EXPECT_EQ(depleted, 1);
    EXPECT_TRUE(horse.IsDown());
    EXPECT_EQ(horse.Speed(), 0);
}

TEST_F(HorseRiderTest, KnocksInQuickSuccessionCountOnce) {
    HorseRider& horse = MakeHorse();
    Step();
    horse.TakeDamage(10);
    // Falls within the cooldown of the knock before it and costs nothing, so health is 90 and not
    // 80.
    horse.TakeDamage(10);
    EXPECT_EQ(horse.Health(), 90);
    // The small extra time carries the clock clearly past the end of the cooldown.
    Seconds(horse.hurtCooldown + 0.05f);
    horse.TakeDamage(10);
    EXPECT_EQ(horse.Health(), 80);
}

TEST_F(HorseRiderTest, TheHorseBeingRiddenIsTheLastOneSwitchedOn) {
    HorseRider& first = MakeHorse();
    HorseRider& second = MakeHorse({5, 0, 0});
    EXPECT_EQ(HorseRider::Current(), &second);
    // Switching off the current horse hands the role back to the one that is still active.
    second.Owner().SetActive(false);
    EXPECT_EQ(HorseRider::Current(), &first);
}

}  // namespace
}  // namespace hb::test
