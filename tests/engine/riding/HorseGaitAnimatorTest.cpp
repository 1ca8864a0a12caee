// The gait animation: legs still while the horse stands, swinging faster and wider as the
// pace rises, and folded in a jump.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/riding/HorseGaitAnimator.h"
#include "tests/engine/riding/RidingFixture.h"

namespace hb::test {
namespace {

class HorseGaitAnimatorTest : public RidingFixture {
protected:
    // Builds the model under the horse, so the animator can belong to the rider above it, and
    // gives it bare transforms for the legs and neck.
    HorseGaitAnimator& Animate(HorseRider& horse) {
        SceneObject& model = Create("Model", &horse.Owner());
        // The model stays inactive until the four legs and the neck are assigned, so the animator
        // does not start up with null transforms.
        model.SetActive(false);
        auto& animator = model.AddComponent<HorseGaitAnimator>();
        animator.frontLeft = &model.CreateChild("FrontLeft").GetTransform();
        animator.frontRight = &model.CreateChild("FrontRight").GetTransform();
        animator.hindLeft = &model.CreateChild("HindLeft").GetTransform();
        animator.hindRight = &model.CreateChild("HindRight").GetTransform();
        animator.neck = &model.CreateChild("Neck").GetTransform();
        model.SetActive(true);
        return animator;
    }
    // The widest leg swing seen over `seconds`.
    float WidestSwing(HorseGaitAnimator& animator, float seconds) {
        float widest = 0;
        // Steps the world itself, so measuring also moves the ride on by this time. The absolute
        // value makes forward and backward swings count alike.
        for (int i = 0; i < static_cast<int>(seconds / kDelta); ++i) {
            Step();
            for (int leg = 0; leg < 4; ++leg) widest = std::max(widest, std::fabs(animator.LegAngle(leg)));
        }
        return widest;
    }
};

TEST_F(HorseGaitAnimatorTest, LegsSwingWiderWithEachPace) {
    HorseRider& horse = MakeHorse();
    HorseGaitAnimator& animator = Animate(horse);
    EXPECT_LT(WidestSwing(animator, 1), 1);
    Hold("W");
    Seconds(0.7f);
    ASSERT_EQ(horse.CurrentGait(), Gait::Walk);
    // The sample is kept to 0.3 seconds because the W key is still held: a longer one would run on
    // into the trot and raise the walk's figure.
    const float walk = WidestSwing(animator, 0.3f);
    Seconds(2.5f);
    ASSERT_EQ(horse.CurrentGait(), Gait::Gallop);
    const float gallop = WidestSwing(animator, 1);
    EXPECT_GT(walk, 3);
    // Walk has to exceed 3 degrees first, or this ratio could be met by two tiny swings.
    EXPECT_GT(gallop, walk * 1.5f);
    EXPECT_NE(animator.frontLeft->LocalRotation(), math::kIdentity);
}

TEST_F(HorseGaitAnimatorTest, ATrotMovesTheDiagonalPairsTogether) {
    HorseRider& horse = MakeHorse();
    HorseGaitAnimator& animator = Animate(horse);
    // A stick pushed part way asks for a trot.
    RiderInput::SetTouchMove({0, 0.6f});
    Seconds(3);
    ASSERT_EQ(horse.CurrentGait(), Gait::Trot);
    // Leg indices run front left, front right, hind left, hind right, so the diagonals are 0 with
    // 3 and 1 with 2.
    EXPECT_NEAR(animator.LegAngle(0), animator.LegAngle(3), 2);  // front left, hind right
    EXPECT_NEAR(animator.LegAngle(1), animator.LegAngle(2), 2);
}

TEST_F(HorseGaitAnimatorTest, LegsFoldInAJump) {
    HorseRider& horse = MakeHorse();
    HorseGaitAnimator& animator = Animate(horse);
    Step(5);
    Tap("Space");
    // The legs are read while the horse is still in the air, which the assertion confirms first.
    // Front legs fold to negative angles and hind legs to positive ones.
    Seconds(0.45f);
    ASSERT_FALSE(horse.IsGrounded());
    EXPECT_LT(animator.LegAngle(0), -30);
    EXPECT_GT(animator.LegAngle(2), 20);
}

}  // namespace
}  // namespace hb::test
