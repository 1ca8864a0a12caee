// The wilds east of the village as authored in "OpenWorld": dust under the hooves on the
// paths only, hearts for the rider, the lever that opens the paddock gate, and the wolf
// that bites and, kicked three times, falls as a ragdoll.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Transform.h"
#include "engine/physics/PhysicsBody.h"
#include "game/quests/RiderKick.h"
#include "game/world/CharacterDamageable.h"
#include "game/world/FootStepEffect.h"
#include "game/world/GameCommandSender.h"
#include "game/world/HealthUI.h"
#include "game/world/PaintedGround.h"
#include "game/world/PlayerCharacter.h"
#include "tests/game/quests/OpenWorldFixture.h"

namespace hb::test {
namespace {

class OpenWorldWildsTest : public OpenWorldFixture {
protected:
    void SetUp() override {
        Open();
        Frames(2);
        ASSERT_NE(HorseRider::Current(), nullptr);
        horse = &HorseRider::Current()->Owner();
        origin = At("Wilds").GetTransform().Position();
    }
    // Puts the rider (facing north) just above a point of the wilds (its own x, z) and
    // lets it settle.
    void RideTo(float x, float z, int frames = 60) {
        const float ground = Get<PaintedGround>("Wilds/Ground").HeightAt({x, z});
        PlaceRider(origin + Vector3{x, ground + 0.3f, z});
        Frames(frames);
    }
    int DustyHooves() {
        int dusty = 0;
        for (FootStepEffect* foot : horse->GetComponentsInChildren<FootStepEffect>())
            dusty += foot->PS && foot->PS->emissionEnabled;
        return dusty;
    }

    SceneObject* horse = nullptr;
    Vector3 origin{0};
};

TEST_F(OpenWorldWildsTest, HoovesRaiseDustOnThePathsAndNotOnTheGrass) {
    const auto& ground = Get<PaintedGround>("Wilds/Ground");
    ASSERT_TRUE(ground.IsDusty({1.6f, -7}));
    ASSERT_FALSE(ground.IsDusty({-12, -8}));
    EXPECT_EQ(horse->GetComponentsInChildren<FootStepEffect>().size(), 4u);
    RideTo(1.6f, -7);  // along the middle of the path to the south
    EXPECT_EQ(DustyHooves(), 4);
    RideTo(-12, -8);
    EXPECT_EQ(DustyHooves(), 0);
}

TEST_F(OpenWorldWildsTest, TheRiderHasAHeartForEveryHitPoint) {
    Frames(3);
    auto* hearts = horse->Find("Hearts")->GetComponent<HealthUI>();
    ASSERT_NE(hearts, nullptr);
    EXPECT_EQ(hearts->Icons().size(), 5u);
    EXPECT_EQ(PlayerCharacter::Instance(), horse->GetComponent<PlayerCharacter>());
}

TEST_F(OpenWorldWildsTest, TheGateOpensOnTheLeversCommand) {
    Transform& hinge = At("Wilds/Paddock/B/Hinge").GetTransform();
    const Vector3 closed = hinge.Forward();
    RideTo(10, -0.5f, 10);
    EXPECT_EQ(Get<GameCommandSender>("Wilds/Lever").SentCount(), 1);
    Frames(120);
    EXPECT_LT(glm::dot(hinge.Forward(), closed), -0.1f);  // swung round past a quarter turn
}

TEST_F(OpenWorldWildsTest, TheWolfBitesTheRiderAndKickedThreeTimesFallsAsARagdoll) {
    SceneObject& wolf = At("Wilds/Wolf");
    auto& health = *horse->GetComponent<CharacterDamageable>();
    Transform& w = wolf.GetTransform();
    RideTo(w.Position().x - origin.x + w.Forward().x * 4, w.Position().z - origin.z + w.Forward().z * 4, 2);
    ASSERT_TRUE(RunUntil([&] { return health.currentHitPoints < health.maxHitPoints; }, 6));

    Ref<SceneObject> alive(&wolf);
    auto& kick = *horse->GetComponent<RiderKick>();
    for (int blow = 0; blow < 3 && alive; ++blow) {
        // Face the wolf from two metres and kick.
        const Vector3 at = alive->GetTransform().Position();
        horse->GetTransform().SetPositionAndRotation(at - Vector3{0, 0, 2}, Quaternion{1, 0, 0, 0});
        Frames(2);
        kick.Kick();
        Frames(50);
    }
    ASSERT_TRUE(RunUntil([&] { return !alive; }, 3));
    SceneObject* ragdoll = nullptr;
    for (const auto& root : ActiveScene().Roots())
        if (root->name == "WolfRagdoll") ragdoll = root.get();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll->GetComponentsInChildren<PhysicsBody>().size(), 7u);
}

}  // namespace
}  // namespace hb::test
