/*
 * Drives ball and hinge joints through a stepped physics world and checks what the joined bodies
 * do. Bodies are built as boxes, joint fields are filled in after the component is added and
 * before the next Step, and the results are read from positions, axes and IsBuilt. Limits are
 * given in degrees, anchors in the local space of the joint's own object. The tolerances leave
 * room for the solver, which holds a joint only approximately.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hb::test {
namespace {

class JointTest : public PhysicsFixture {
protected:
    PhysicsBody& Block(const std::string& name, Vector3 position, Vector3 size = Vector3{1}) {
        SceneObject& o = Create(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<BoxShape>().SetSize(size);
        return o.AddComponent<PhysicsBody>();
    }
    static float DegreesBetween(Vector3 a, Vector3 b) {
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
        // so it is clamped first. The angle is unsigned: 30 degrees up and 30 degrees down read
        // the same.
        return glm::degrees(std::acos(std::clamp(glm::dot(math::Normalized(a), math::Normalized(b)), -1.0f, 1.0f)));
    }
};

TEST_F(JointTest, ABallJointToTheWorldHoldsAHangingBodyAtItsDistance) {
    PhysicsBody& bob = Block("Bob", {2, 5, 0}, Vector3{0.4f});
    auto& joint = bob.Owner().AddComponent<BallJoint>();
    joint.anchor = Vector3{-2, 0, 0};  // the point (0, 5, 0)
    joint.swingLimit = 180;
    joint.twistLimit = 180;
    // Starts above the body's initial height of 5, so the first frame already replaces it. A free
    // swing on a rope of length 2 bottoms out near y = 3, hence the bound of 3.3 below.
    float lowest = 10;
    for (int i = 0; i < 150; ++i) {
        Step();
        // The solver lets the rope stretch a little at the fast bottom of the swing.
        EXPECT_NEAR(math::Magnitude(bob.Position() - Vector3{0, 5, 0}), 2.0f, 0.15f) << "frame " << i;
        lowest = std::min(lowest, bob.Position().y);
    }
    EXPECT_TRUE(joint.IsBuilt());
    EXPECT_LT(lowest, 3.3f);  // it swung down, on its rope
}

TEST_F(JointTest, ASwingLimitStopsTheFallWithinItsCone) {
    PhysicsBody& arm = Block("Arm", {1, 5, 0}, Vector3{2, 0.3f, 0.3f});
    auto& joint = arm.Owner().AddComponent<BallJoint>();
    // The arm is 2 long and centred at x = 1, so this pins its left end at (0, 5, 0) and gravity
    // swings the right end down.
    joint.anchor = Vector3{-1, 0, 0};
    joint.swingLimit = 20;
    joint.twistLimit = 5;
    Step(150);
    EXPECT_LT(DegreesBetween(arm.GetTransform().Right(), Vector3{1, 0, 0}), 25.0f);
}

TEST_F(JointTest, AHingeTurnsOnlyAboutItsAxisAndWithinItsLimits) {
    PhysicsBody& door = Block("Door", {1, 5, 0}, Vector3{2, 0.3f, 0.3f});
    auto& hinge = door.Owner().AddComponent<HingeJoint>();
    hinge.anchor = Vector3{-1, 0, 0};
    hinge.axis = Vector3{0, 0, 1};  // falls in the x-y plane
    hinge.lowerLimit = -30;
    hinge.upperLimit = 30;
    Step(150);
    const Vector3 along = door.GetTransform().Right();
    EXPECT_NEAR(along.z, 0.0f, 0.02f);
    EXPECT_LT(DegreesBetween(along, Vector3{1, 0, 0}), 35.0f);
    EXPECT_GT(DegreesBetween(along, Vector3{1, 0, 0}), 20.0f);  // it did turn down to the limit
}

TEST_F(JointTest, TwoJoinedBodiesFallAsOne) {
    PhysicsBody& a = Block("A", {0, 5, 0});
    PhysicsBody& b = Block("B", {1.2f, 5, 0});
    auto& joint = b.Owner().AddComponent<BallJoint>();
    joint.connectedBody = &a;
    // Puts the pivot at x = 0.6, midway between the centres. The unit blocks leave a gap of 0.2,
    // so the joint and not contact keeps them 1.2 apart.
    joint.anchor = Vector3{-0.6f, 0, 0};
    Step(40);
    // 40 steps are 0.8 s, in which free fall covers about 3.1 units, from y = 5 to about 1.9.
    EXPECT_LT(a.Position().y, 3.0f);
    EXPECT_NEAR(math::Magnitude(b.Position() - a.Position()), 1.2f, 0.1f);
}

// Two overlapping blocks joined at their centres: with collision between them off they
// never touch; with it on they report the contact.
TEST_F(JointTest, CollisionBetweenJoinedBodiesIsOffUnlessAskedFor) {
    for (bool enable : {false, true}) {
        SCOPED_TRACE(enable ? "collision on" : "collision off");
        trace.clear();
        // Without gravity the blocks stay overlapped at y = 5 for all ten steps.
        Physics::SetGravity(Vector3{0});
        PhysicsBody& a = Block(enable ? "A1" : "A0", {0, 5, 0});
        PhysicsBody& b = Block("B", {0.5f, 5, 0});
        Record(b.Owner());
        auto& joint = b.Owner().AddComponent<BallJoint>();
        joint.connectedBody = &a;
        joint.enableCollision = enable;
        Step(10);
        const bool touched = std::find(trace.begin(), trace.end(), std::string("hit:") + a.Owner().name) != trace.end();
        EXPECT_EQ(touched, enable);
        engine.Destroy(&a.Owner());
        engine.Destroy(&b.Owner());
        // Destroy is deferred, so this step removes both blocks before the next pass builds its
        // own pair.
        Step();
    }
}

TEST_F(JointTest, AJointWaitsForItsConnectedBodyAndLetsGoWhenItIsDestroyed) {
    PhysicsBody& a = Block("A", {0, 5, 0});
    a.SetEnabled(false);
    PhysicsBody& b = Block("B", {1.2f, 5, 0});
    auto& joint = b.Owner().AddComponent<BallJoint>();
    joint.connectedBody = &a;
    Step();
    EXPECT_FALSE(joint.IsBuilt());
    a.SetEnabled(true);
    Step();
    EXPECT_TRUE(joint.IsBuilt());
    engine.Destroy(&a.Owner());
    Step(5);
    EXPECT_FALSE(joint.IsBuilt());
    // The joint component outlives the body it was connected to: it is no longer built but still
    // counted by the world.
    EXPECT_EQ(PhysicsWorld::For(ActiveScene()).JointCount(), 1);
}

}  // namespace
}  // namespace hb::test
