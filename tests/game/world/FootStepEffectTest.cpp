/*
 * A hoof is moved over different kinds of ground, and each test reads whether its dust particles
 * are emitting. The fixture builds the hoof with a ray start above it and a dust object below it
 * in the hierarchy; a test lays the ground, and MoveTo places the hoof and runs the frame in which
 * the effect looks down. Emission keeps its last value when the ground is unknown, so the state a
 * test begins from matters as much as the move. The choice of the nearest triangle corner is
 * tested by itself, on a hand-made hit with no scene.
 */
#include "game/world/FootStepEffect.h"

#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "game/world/GroundMap.h"
#include "tests/game/world/WorldFixture.h"

namespace hb::test {
namespace {

class FootStepEffectTest : public WorldFixture {
protected:
    FootStepEffectTest() {
        SceneObject& hoof = Create("Hoof");
        hoof.GetTransform().SetPosition({0, 0.5f, 0});
        SceneObject& start = Create("RayStart", &hoof);
        // With the hoof at 0.5, the ray starts at a height of 0.7.
        start.GetTransform().SetLocalPosition({0, 0.2f, 0});
        SceneObject& offset = Create("Dust", &hoof);
        particles = &offset.AddComponent<ParticleSystem>();
        // Emission begins switched off, so finding it on means the effect did it.
        particles->emissionEnabled = false;
        foot = &hoof.AddComponent<FootStepEffect>();
        foot->rayStart = &start.GetTransform();
        foot->particleOffset = &offset.GetTransform();
        foot->PS = particles;
    }
    void MoveTo(float x, float z) {
        foot->GetTransform().SetPosition({x, 0.5f, z});
        Step();
    }

    FootStepEffect* foot = nullptr;
    ParticleSystem* particles = nullptr;
};

TEST_F(FootStepEffectTest, DustOnDustyGroundAndNoneOnGrass) {
    PaintedFloor();
    MoveTo(-5, -5);
    EXPECT_TRUE(particles->emissionEnabled);
    // The floor is at 0 and the hoof at 0.5, so the dust object sits at -0.5 in the hoof's own
    // space.
    EXPECT_NEAR(particles->GetTransform().LocalPosition().y, -0.5f, 1e-4f);  // down at the ground
    MoveTo(6, 6);
    EXPECT_FALSE(particles->emissionEnabled);
    MoveTo(-6, -6);
    EXPECT_TRUE(particles->emissionEnabled);
}

TEST_F(FootStepEffectTest, GroundThatIsNotAMeshLeavesTheEmissionAsItWas) {
    PaintedFloor();
    // The crate's top is at 0.5, still below the ray start at 0.7, so the ray meets the crate and
    // not the floor.
    Wall("Crate", {20, 0, 0}, {4, 1, 4});
    MoveTo(-5, -5);
    ASSERT_TRUE(particles->emissionEnabled);
    MoveTo(20, 0);  // on the crate
    EXPECT_TRUE(particles->emissionEnabled);
    MoveTo(50, 0);  // over nothing at all
    EXPECT_TRUE(particles->emissionEnabled);
}

// A box floor under a painted dirt strip: dust on the strip, none on the floor beside it
// (which, unlike a crate, is known ground).
TEST_F(FootStepEffectTest, AFloorsDustStripRaisesDustAndTheFloorBesideItLaysItDown) {
    auto& floor = Wall("Field", {0, -0.5f, 0}, {40, 1, 40}).Owner().AddComponent<GroundMap>();
    // The strip runs along z = 0. The first move, at z = 0.5, is well inside it, and the second,
    // at z = 6, well outside.
    floor.strips = {{{-20, 0}, {20, 0}, 3, Ground::Dust}};
    MoveTo(5, 0.5f);
    EXPECT_TRUE(particles->emissionEnabled);
    MoveTo(5, 6);
    EXPECT_FALSE(particles->emissionEnabled);
}

TEST_F(FootStepEffectTest, AMeshWithoutColoursCountsAsGrass) {
    auto& mesh = Create("Bare").AddComponent<MeshShape>();
    mesh.SetMesh({{-10, 0, -10}, {-10, 0, 10}, {10, 0, -10}}, {0, 1, 2});
    // Switched on by hand, so that the expected false can only come from the effect.
    particles->emissionEnabled = true;
    MoveTo(-5, -5);
    EXPECT_FALSE(particles->emissionEnabled);
}

TEST_F(FootStepEffectTest, TriggerVolumesAroundTheFootAreSeenThrough) {
    PaintedFloor();
    // The volume reaches from -1 to 2 in height and so encloses the ray start. If it counted as a
    // hit it would be ground that is not a mesh, and emission would stay off.
    Wall("Reach", {-5, 0.5f, -5}, {3, 3, 3}).SetTrigger(true);
    MoveTo(-5, -5);
    EXPECT_TRUE(particles->emissionEnabled);
}

TEST(FootStepCornerTest, TheNearestCornerWinsAndTiesGoToTheLowerOne) {
    RayHit hit;
    hit.triangleCorners = {Vector3{0, 0, 0}, Vector3{2, 0, 0}, Vector3{0, 0, 2}};
    hit.point = {1.5f, 0, 0.1f};
    // The squared distances are 2.26, 0.26 and 5.86, so corner 1 wins.
    EXPECT_EQ(FootStepEffect::DustyCorner(hit), 1);
    hit.point = {0.1f, 0, 1.5f};
    EXPECT_EQ(FootStepEffect::DustyCorner(hit), 2);
    hit.point = {1, 0, 0};  // as near corner 0 as corner 1
    EXPECT_EQ(FootStepEffect::DustyCorner(hit), 0);
    // Squared, corners 1 and 2 are both 2.125 away and corner 0 is 3.125.
    hit.point = {1.25f, 0, 1.25f};  // as near corner 1 as corner 2, both nearer than 0
    EXPECT_EQ(FootStepEffect::DustyCorner(hit), 1);
}

}  // namespace
}  // namespace hb::test
