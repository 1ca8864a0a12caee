/*
 * Checks the swap of an enemy for a ragdoll. The fixture builds two matching bone trees, an enemy
 * with a turned head and tail and an inactive ragdoll template with physics on its limbs.
 * Replace() makes the ragdoll, gives it the enemy's pose, hands it the force from the enemy's
 * controller and marks the enemy for destruction. The tests compare the two trees, let the ragdoll
 * fall to see that its joints hold, and try missing controllers, missing templates and trees that
 * do not match.
 */
#include "game/world/ReplaceWithRagdoll.h"

#include <gtest/gtest.h>

#include "engine/physics/BallJoint.h"
#include "engine/physics/PhysicsBody.h"
#include "game/world/EnemyController.h"
#include "game/world/RigidbodyDelayedForce.h"
#include "tests/game/world/WorldFixture.h"

namespace hb::test {
namespace {

// A small beast: Root > Body > Head, and Root > Tail. The ragdoll mirrors it with a body
// on every bone, each joined to its parent's.
class ReplaceWithRagdollTest : public WorldFixture {
protected:
    SceneObject& Bone(const std::string& boneName, SceneObject* parent, Vector3 local) {
        SceneObject& bone = Create(boneName, parent);
        bone.GetTransform().SetLocalPosition(local);
        return bone;
    }
    // Head and Tail are turned here but not in the template, so a pose that was not copied would
    // show. The children come in the same order as in the template, since the walk goes through
    // both trees side by side.
    SceneObject& Enemy() {
        SceneObject& root = Bone("Wolf", nullptr, {0, 3, 0});
        SceneObject& body = Bone("Body", &root, {0, 0, 0});
        Bone("Head", &body, {0, 0.2f, 0.8f}).GetTransform().SetLocalEulerAngles({30, 10, 0});
        Bone("Tail", &root, {0, 0.1f, -0.8f}).GetTransform().SetLocalEulerAngles({-40, 0, 0});
        return root;
    }
    SceneObject& RagdollTemplate() {
        SceneObject& root = Bone("WolfRagdoll", nullptr, {0, 0, 0});
        // Switched off, so the template itself does not fall while it waits to be copied.
        root.SetActive(false);
        // The root needs its physics body before the other limbs are made, because Limb() looks
        // that body up when it joins them.
        Limb(root, nullptr, {1, 0.5f, 1.4f});
        SceneObject& body = Bone("Body", &root, {0, 0, 0});
        SceneObject& head = Bone("Head", &body, {0, 0.2f, 0.8f});
        // Body has no physics of its own here, so the head is joined straight to the root.
        Limb(head, &root, {0.4f, 0.4f, 0.4f});
        SceneObject& tail = Bone("Tail", &root, {0, 0.1f, -0.8f});
        Limb(tail, &root, {0.15f, 0.15f, 0.6f});
        return root;
    }
    void Limb(SceneObject& bone, SceneObject* joinedTo, Vector3 size) {
        bone.AddComponent<BoxShape>().SetSize(size);
        bone.AddComponent<PhysicsBody>().mass = 2;
        if (!joinedTo) return;
        auto& joint = bone.AddComponent<BallJoint>();
        joint.connectedBody = joinedTo->GetComponent<PhysicsBody>();
        joint.axis = Vector3{0, 0, 1};
    }
    // Skips objects that are about to be destroyed, because they stay among the scene's roots
    // until the destruction is carried out.
    SceneObject* FindRoot(const std::string& rootName) {
        for (const auto& o : ActiveScene().Roots())
            if (o->name == rootName && !o->IsPendingDestroy()) return o.get();
        return nullptr;
    }
};

TEST_F(ReplaceWithRagdollTest, TheRagdollKeepsTheLastPoseOfEveryBone) {
    SceneObject& wolf = Enemy();
    auto& replace = wolf.AddComponent<ReplaceWithRagdoll>();
    replace.ragdollTemplate = &RagdollTemplate();
    // Moved and turned away from where the template stands, so the root's own pose has to be
    // carried over as well.
    wolf.GetTransform().SetPosition({3, 2, -1});
    wolf.GetTransform().SetEulerAngles({0, 70, 0});
    Step();
    replace.Replace();
    SceneObject* ragdoll = replace.Ragdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_TRUE(ragdoll->ActiveSelf());
    // The enemy is only marked at this point, so its bones can still be read in the loop below.
    EXPECT_TRUE(wolf.IsPendingDestroy());
    // The empty path stands for the root of each tree.
    for (const char* path : {"", "Body", "Body/Head", "Tail"}) {
        SCOPED_TRACE(path);
        const SceneObject* e = *path ? wolf.Find(path) : &wolf;
        const SceneObject* c = *path ? ragdoll->Find(path) : ragdoll;
        ASSERT_TRUE(e && c);
        EXPECT_LT(math::Magnitude(e->GetTransform().Position() - c->GetTransform().Position()), 1e-4f);
        // A quaternion and its negative are the same rotation, hence the absolute value. A dot
        // product of 0.99999 allows a difference of about half a degree.
        EXPECT_GT(std::fabs(glm::dot(e->GetTransform().Rotation(), c->GetTransform().Rotation())), 0.99999f);
    }
    EXPECT_NE(ragdoll->GetComponent<RigidbodyDelayedForce>(), nullptr);
}

TEST_F(ReplaceWithRagdollTest, TheRagdollFallsAsOneBodyWithTheEnemysForce) {
    SceneObject& wolf = Enemy();
    auto& controller = wolf.AddComponent<EnemyController>();
    auto& replace = wolf.AddComponent<ReplaceWithRagdoll>();
    replace.ragdollTemplate = &RagdollTemplate();
    // The top of the ground is at -10.5 + 0.5 = -10, 13 units below the wolf.
    Wall("Ground", {0, -10.5f, 0}, {40, 1, 40});  // out of the controller's reach
    Step();
    controller.AddForce({4, 0, 0});
    // Read before Replace(), so the ragdoll's force can be compared with what the controller held
    // at that moment.
    const Vector3 force = controller.ExternalForce();
    replace.Replace();
    SceneObject* ragdoll = replace.Ragdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll->GetComponent<RigidbodyDelayedForce>()->forceToAdd, force);
    auto distance = [&](const char* a, const char* b) {
        return math::Magnitude(ragdoll->Find(a)->GetTransform().Position() -
                               (*b ? ragdoll->Find(b) : ragdoll)->GetTransform().Position());
    };
    // Both gaps are taken before any step: about 0.82 for the head and 0.81 for the tail. After
    // the fall they may differ by 0.15 at most, which shows that the joints hold the limbs
    // together.
    const float headGap = distance("Body/Head", "");
    const float tailGap = distance("Tail", "");
    const float startHeight = ragdoll->GetTransform().Position().y;
    Step();
    EXPECT_GT(ragdoll->GetTransform().Position().x, 0.0f);  // set off with the knock
    Step(100);
    for (const char* bone : {"Body/Head", "Tail"}) {
        SCOPED_TRACE(bone);
        // All three heights are compared with the root's start, so a limb left hanging in the air
        // would be noticed.
        EXPECT_LT(ragdoll->Find(bone)->GetTransform().Position().y, startHeight - 1.5f);
    }
    EXPECT_LT(ragdoll->GetTransform().Position().y, startHeight - 1.5f);
    EXPECT_NEAR(distance("Body/Head", ""), headGap, 0.15f);
    EXPECT_NEAR(distance("Tail", ""), tailGap, 0.15f);
    EXPECT_EQ(FindRoot("Wolf"), nullptr);
}

TEST_F(ReplaceWithRagdollTest, WithoutAControllerTheForceIsZero) {
    SceneObject& wolf = Enemy();
    auto& replace = wolf.AddComponent<ReplaceWithRagdoll>();
    replace.ragdollTemplate = &RagdollTemplate();
    // Called without a step beforehand, so the replacement must not depend on a frame having run.
    replace.Replace();
    ASSERT_NE(replace.Ragdoll(), nullptr);
    EXPECT_EQ(replace.Ragdoll()->GetComponent<RigidbodyDelayedForce>()->forceToAdd, Vector3{0});
}

// The walk descends only where both nodes have children and moves across only where both
// parents have a next child, so a short template ends it instead of looping.
TEST_F(ReplaceWithRagdollTest, ATemplateWithFewerBonesIsPosedAsFarAsItGoes) {
    SceneObject& wolf = Enemy();
    SceneObject& copy = Create("Short");
    Bone("Body", &copy, {0, 0, 0});
    // Pose() is static and needs neither a component nor a template. The copy lacks Head and Tail,
    // and the walk has to end there without touching a missing bone.
    ReplaceWithRagdoll::Pose(wolf, copy);
    EXPECT_LT(math::Magnitude(copy.Find("Body")->GetTransform().Position() - wolf.Find("Body")->GetTransform().Position()),
              1e-4f);
    SceneObject& unmatched = Create("Other");
    Bone("Tail", &unmatched, {0, 0, 0});  // first child named unlike the enemy's
    // Child(0) is the Tail made just above. With Head below it, both trees have a second level
    // under their first child.
    Bone("Head", unmatched.Child(0), {0, 0, 0});
    ReplaceWithRagdoll::Pose(wolf, unmatched);
    EXPECT_LT(math::Magnitude(unmatched.Find("Tail")->GetTransform().LocalPosition()), 1e-6f);
}

TEST_F(ReplaceWithRagdollTest, WithoutATemplateTheEnemyStaysAndAWarningSaysWhy) {
    SceneObject& wolf = Enemy();
    auto& replace = wolf.AddComponent<ReplaceWithRagdoll>();
    replace.Replace();
    EXPECT_FALSE(wolf.IsPendingDestroy());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ReplaceWithRagdoll on 'Wolf' has no ragdoll template; the enemy stays"));
}

}  // namespace
}  // namespace hb::test
