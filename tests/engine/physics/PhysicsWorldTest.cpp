/*
 * Checks how bodies move and collide as the world is advanced: falling, resting, gravity, frozen
 * time, ignored pairs and layers, shapes on child objects, kinematic bodies, and the change to
 * another scene. Tests place objects, run a number of 0.02 s steps, and compare heights and
 * velocities with the place where the shapes must come to rest. That height is the supporting face
 * plus the ball's radius, with a tolerance for settling. Where contacts matter, a recorder on the
 * body's object supplies the trace.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Transform.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hb::test {
namespace {

class PhysicsWorldTest : public PhysicsFixture {};

TEST_F(PhysicsWorldTest, FallingBodyLandsOnBoxAndReportsOneCollision) {
    StaticBox("Ground", {0, 0, 0}, {10, 1, 10});
    PhysicsBody& ball = Ball("Ball", {0, 5, 0});
    Record(ball.Owner());
    Step(150);  // 3 s
    EXPECT_NEAR(Height(ball), 1.0f, 0.05f);  // resting on the top face at y = 0.5
    EXPECT_LT(math::Magnitude(ball.Velocity()), 0.05f);
    // The ball lands after about 0.9 s and lies there for the remaining 2 s; lasting contact must
    // not be reported again.
    EXPECT_EQ(trace, (std::vector<std::string>{"hit:Ground"}));
}

TEST_F(PhysicsWorldTest, GravityIsSharedAndSettable) {
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
    Physics::SetGravity({0, -1, 0});
    PhysicsBody& ball = Ball("Ball", {0, 10, 0});
    Step(50);  // 1 s of free fall at 1 m/s²
    EXPECT_NEAR(ball.Velocity().y, -1.0f, 0.02f);
    EXPECT_EQ(Physics::World().Gravity(), Vector3(0, -1, 0));
}

TEST_F(PhysicsWorldTest, NoStepsWhileTimeIsFrozen) {
    PhysicsBody& ball = Ball("Ball", {0, 10, 0});
    // Frames still run at time scale 0, but no time passes for the world, so the ball hangs where
    // it was placed.
    Time::SetTimeScale(0);
    Step(20);
    EXPECT_FLOAT_EQ(Height(ball), 10.0f);
    Time::SetTimeScale(1);
    Step(1);
    EXPECT_LT(Height(ball), 10.0f);
}

TEST_F(PhysicsWorldTest, IgnoringAPairLetsABodyPassAndUnignoringRestoresContact) {
    BoxShape& upper = StaticBox("Upper", {0, 0, 0}, {10, 0.5f, 10});
    StaticBox("Lower", {0, -5, 0}, {10, 0.5f, 10});
    PhysicsBody& ball = Ball("Ball", {0, 2, 0});
    auto& shape = *ball.Owner().GetComponent<SphereShape>();
    Step(60);
    // The upper box's top at 0.25 plus the radius 0.5. On the lower box the same sum is -4.75 +
    // 0.5 = -4.25.
    ASSERT_NEAR(Height(ball), 0.75f, 0.05f);

    Physics::IgnoreCollision(shape, upper);
    // Asked with the shapes the other way round: the pair has no order.
    EXPECT_TRUE(Physics::IsCollisionIgnored(upper, shape));
    Step(100);
    EXPECT_NEAR(Height(ball), -4.25f, 0.05f);  // fell through onto the lower box

    Physics::IgnoreCollision(shape, upper, false);
    ball.GetTransform().SetPosition({0, 2, 0});  // moving the Transform moves the body
    // Starts the second drop from rest, like the first.
    ball.SetVelocity(Vector3{0});
    Step(60);
    EXPECT_NEAR(Height(ball), 0.75f, 0.05f);
}

TEST_F(PhysicsWorldTest, LayerMatrixFiltersContacts) {
    LayerTable::SetName(8, "Ground");
    LayerTable::SetName(9, "Ghost");
    Physics::IgnoreLayerCollision(8, 9);
    // Set as 8, 9 and asked as 9, 8: the setting holds for both orders.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    StaticBox("Ground", {0, 0, 0}, {10, 1, 10}, 8);
    PhysicsBody& ghost = Ball("Ghost", {-2, 3, 0}, 0.5f, 9);
    PhysicsBody& solid = Ball("Solid", {2, 3, 0}, 0.5f, 0);
    Record(ghost.Owner());
    Step(60);
    // In 1.2 s of free fall the ghost drops about 7 units from y = 3, far past the ground, while
    // the solid ball on layer 0 stops on it.
    EXPECT_LT(Height(ghost), -2.0f);
    EXPECT_NEAR(Height(solid), 1.0f, 0.05f);
    EXPECT_TRUE(trace.empty());
}

TEST_F(PhysicsWorldTest, ShapesOnChildrenMoveWithTheirBody) {
    StaticBox("Ground", {0, 0, 0}, {20, 1, 20});
    SceneObject& root = Create("Cart");
    root.GetTransform().SetPosition({0, 3, 0});
    // The body has no shape on its own object; the wheel, one unit below, is its only contact with
    // the world.
    auto& body = root.AddComponent<PhysicsBody>();
    SceneObject& wheel = Create("Wheel", &root);
    wheel.GetTransform().SetLocalPosition({0, -1, 0});
    wheel.AddComponent<SphereShape>().SetRadius(0.5f);
    EXPECT_EQ(wheel.GetComponent<SphereShape>()->AttachedBody(), &body);
    Step(100);
    // The wheel rests on the ground; the body's object hangs one unit above it.
    EXPECT_NEAR(wheel.GetTransform().Position().y, 1.0f, 0.05f);
    EXPECT_NEAR(Height(body), 2.0f, 0.05f);
}

TEST_F(PhysicsWorldTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    StaticBox("Ground", {0, 0, 0}, {40, 1, 40});
    SceneObject& pusher = Create("Pusher");
    pusher.GetTransform().SetPosition({-3, 1.5f, 0});
    pusher.AddComponent<BoxShape>().SetSize({1, 2, 4});
    auto& kinematic = pusher.AddComponent<PhysicsBody>();
    kinematic.isKinematic = true;
    PhysicsBody& ball = Ball("Ball", {0, 1, 0});
    Step(10);
    for (int i = 0; i < 100; ++i) {
        // 100 moves of 0.05 take the pusher from x = -3 to 2, with its front face at 2.5. The ball
        // starts at 0, so it gets past 2 only by being pushed.
        pusher.GetTransform().Translate({0.05f, 0, 0}, true);
        Step();
    }
    EXPECT_NEAR(Height(kinematic), 1.5f, 1e-4f);  // not moved by gravity
    EXPECT_GT(ball.GetTransform().Position().x, 2.0f);
}

// Such a body stands in Bullet where its shape is; from outside it must look no different.
TEST_F(PhysicsWorldTest, KinematicBodyWithOneOffsetShapeIsFoundWhereTheShapeIsAndReportsItsOrigin) {
    SceneObject& carrier = Create("Carrier");
    carrier.GetTransform().SetEulerAngles({0, 90, 0});  // the shape's +z offset points along +x
    SphereShape& sphere = carrier.AddComponent<SphereShape>();
    sphere.SetRadius(0.5f);
    // Turned by 90 degrees about y, the offset (0, 1, 2) puts the sphere's centre at (2, 1, 0),
    // right under the ball.
    sphere.SetCenter({0, 1, 2});
    auto& kinematic = carrier.AddComponent<PhysicsBody>();
    kinematic.isKinematic = true;
    PhysicsBody& ball = Ball("Ball", {2, 4, 0}, 0.25f);
    Record(ball.Owner());
    Step();

    RayHit hit;
    // At z = 0.4 the ray misses the ball, whose radius is 0.25, and still meets the sphere, whose
    // radius is 0.5.
    ASSERT_TRUE(Physics::RayCast({2, 10, 0.4f}, {0, -1, 0}, hit));  // beside the ball, through the shape
    EXPECT_EQ(hit.body.Get(), &kinematic);
    // The body reports the carrier's origin, not the sphere's centre.
    EXPECT_NEAR(glm::length(kinematic.Position()), 0.0f, 1e-5f);
    // For unit quaternions a dot product of 1 means the same rotation.
    EXPECT_NEAR(glm::dot(kinematic.Rotation(), carrier.GetTransform().Rotation()), 1.0f, 1e-5f);

    Step(60);  // the ball lands on the shape, not on the body's origin
    // Searches for the entry rather than comparing the whole trace, so repeated hits from bouncing
    // do not matter.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "hit:Carrier"), trace.end());
    EXPECT_GT(Height(ball), 1.5f);

    for (int i = 0; i < 5; ++i) {
        // The move is along world axes: the carrier is turned, yet its z grows by 0.1 each time.
        carrier.GetTransform().Translate({0, 0, 0.1f}, true);  // 0.1 per 0.02 s step
        Step();
    }
    // The velocity comes from the movement of the Transform: 0.1 / 0.02 = 5. Five such moves add
    // up to the 0.5 checked next.
    EXPECT_NEAR(kinematic.Velocity().z, 5.0f, 1e-3f);
    EXPECT_NEAR(kinematic.Position().z, 0.5f, 1e-5f);
    ASSERT_TRUE(Physics::RayCast({2, 1, 10}, {0, 0, -1}, hit));  // meets the moved shape's front at z = 1
    EXPECT_EQ(hit.body.Get(), &kinematic);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

TEST_F(PhysicsWorldTest, KeptBodiesJoinTheNextScenesWorld) {
    // Only registers the builder; the floor comes into being when the scene is loaded.
    engine.Scenes().RegisterScene("Next", [](Scene& scene) {
        scene.CreateObject("Floor").AddComponent<BoxShape>().SetSize({10, 1, 10});
    });
    PhysicsBody& ball = Ball("Keeper", {0, 3, 0});
    // Without this the ball would belong to the scene that is being left.
    engine.KeepAcrossScenes(ball.Owner());
    Step();
    ASSERT_TRUE(engine.Scenes().LoadScene("Next"));
    Step();  // the switch happens at the end of this frame
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Next");
    // The floor is a bare shape, so the one body counted is the kept ball.
    EXPECT_EQ(Physics::World().BodyCount(), 1);
    Step(100);
    // Resting at 1, the floor's top at 0.5 plus the radius, shows that the ball collides with
    // shapes of the new scene and is not merely counted there.
    EXPECT_NEAR(Height(ball), 1.0f, 0.05f);
}

}  // namespace
}  // namespace hb::test
