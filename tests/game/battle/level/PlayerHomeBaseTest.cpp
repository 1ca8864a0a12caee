// A home base's volume: each attacker inside is listed once, with one subscription to its
// removal, and leaves nothing behind on the attacker when it goes.
#include "game/battle/level/PlayerHomeBase.h"

#include <gtest/gtest.h>

#include "game/battle/agents/Agent.h"
#include "game/battle/agents/HomeBaseAttacker.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hb::test {
namespace {

// The fixture puts the base on a static trigger box at the origin and gives it a kinematic ball as
// its raider, which starts outside the box. The tests move the ball in and out by setting its
// position and stepping the engine. After each move they compare the base's list with the
// subscriber count of the raider's removed event, measured against a baseline taken before first
// contact.
class PlayerHomeBaseTest : public PhysicsFixture {
protected:
    PlayerHomeBaseTest() {
        BoxShape& volume = StaticBox("Base", Vector3{0, 0, 0}, Vector3{4, 2, 4});
        volume.SetTrigger(true);
        base = &volume.Owner().AddComponent<PlayerHomeBase>();
        PhysicsBody& body = Ball("Raider", Vector3{0, 0, 10}, 0.5f);
        // Gravity does not pull a kinematic body, so the ball stays where MoveRaider puts it.
        body.SetKinematic(true);
        raider = &body.Owner().AddComponent<WalkingAgent>();
        body.Owner().AddComponent<HomeBaseAttacker>();
        Step();
        // Taken while the raider is still outside, so listeners added by other components are
        // already counted and the tests can ask for exactly one more.
        baseline = raider->removed.SubscriberCount();
    }
    void MoveRaider(float z) {
        raider->GetTransform().SetPosition(Vector3{0, 0, z});
        Step(2);
    }

    PlayerHomeBase* base = nullptr;
    Agent* raider = nullptr;
    int baseline = 0;
};

TEST_F(PlayerHomeBaseTest, AnAttackerEnteringTwiceIsListedOnceWithOneSubscription) {
    MoveRaider(0);
    EXPECT_EQ(base->agentsInside().size(), 1u);
    EXPECT_EQ(raider->removed.SubscriberCount(), baseline + 1);
    MoveRaider(10);
    EXPECT_TRUE(base->agentsInside().empty());
    EXPECT_EQ(raider->removed.SubscriberCount(), baseline);
    MoveRaider(0);
    EXPECT_EQ(base->agentsInside().size(), 1u);
    EXPECT_EQ(raider->removed.SubscriberCount(), baseline + 1);
}

TEST_F(PlayerHomeBaseTest, AnAttackerRemovedInsideIsForgottenAndKeepsNoSubscription) {
    MoveRaider(0);
    ASSERT_EQ(base->agentsInside().size(), 1u);
    // No step follows the damage, so the list and the subscription must be cleared by the removal
    // itself and not by a later trigger exit.
    raider->TakeDamage(1000, Vector3{0}, nullptr);
    EXPECT_TRUE(base->agentsInside().empty());
    EXPECT_EQ(raider->removed.SubscriberCount(), baseline);
}

TEST_F(PlayerHomeBaseTest, ASwitchedOffOrDestroyedBaseLeavesNothingOnTheAttackersInside) {
    MoveRaider(0);
    base->SetEnabled(false);
    EXPECT_TRUE(base->agentsInside().empty());
    EXPECT_EQ(raider->removed.SubscriberCount(), baseline);
    base->SetEnabled(true);
    // Going out and in again makes a fresh entry, so the destruction below has a subscription to
    // take away.
    MoveRaider(10);
    MoveRaider(0);
    ASSERT_EQ(raider->removed.SubscriberCount(), baseline + 1);
    engine.Destroy(&base->Owner());
    Step();
    EXPECT_EQ(raider->removed.SubscriberCount(), baseline);
}

}  // namespace
}  // namespace hb::test
