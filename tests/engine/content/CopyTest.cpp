/*
 * Exercises CopyOf on objects of a loaded scene and on prototypes from the template library, using
 * TestLinker references to show where a copy's links lead. Links into the copied hierarchy must
 * move to the copy, while links leading out of it stay as they were. The tests also pin when
 * creation steps run during a copy, which parent and active state the result gets, and that a
 * refused copy leaves the scene's root list as it was.
 */
#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "engine/base/Transform.h"
#include "engine/content/Copy.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace hb::test {
namespace {

class CopyTest : public ContentFixture {};

TEST_F(CopyTest, CopyOfLoadedSceneObjectRemapsInsideReferencesAndKeepsOutsideOnes) {
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("RoundTrip"));
    SceneObject& stable = *ActiveScene().Find("Stable");
    TestLinker& original = *stable.GetComponent<TestLinker>();
    SceneObject& outside = *ActiveScene().Find("Outside");

    SceneObject& copy = CopyOf(stable);
    // An ASSERT, because without a second object the checks below would compare the original with
    // itself.
    ASSERT_NE(&copy, &stable);
    EXPECT_EQ(copy.name, "Stable");
    EXPECT_EQ(copy.Parent(), nullptr);
    EXPECT_EQ(copy.GetScene(), &ActiveScene());
    EXPECT_EQ(copy.layer, 3);
    EXPECT_EQ(copy.tag, "Home");
    EXPECT_EQ(copy.GetTransform().LocalPosition(), stable.GetTransform().LocalPosition());

    SceneObject* stallCopy = copy.Find("Stall");
    ASSERT_NE(stallCopy, nullptr);
    EXPECT_NE(stallCopy, stable.Find("Stall"));
    // The child's own inactive flag is carried over; copying does not switch it on.
    EXPECT_FALSE(stallCopy->ActiveSelf());

    TestLinker& c = *copy.GetComponent<TestLinker>();
    // Every registered field, by value.
    EXPECT_EQ(c.label, "stable");
    EXPECT_EQ(c.mood, TestMood::Wild);
    EXPECT_EQ(c.stats.tags, original.stats.tags);
    EXPECT_EQ(c.count, 4);
    // Inside the copied hierarchy: remapped to the copy.
    EXPECT_EQ(c.target.Get(), stallCopy);
    EXPECT_EQ(c.partner.Get(), stallCopy->GetComponent<TestLinker>());
    EXPECT_EQ(c.anchor.Get(), &stallCopy->GetTransform());
    EXPECT_EQ(c.others[0].Get(), stallCopy->GetComponent<TestLinker>());
    // Root and Stall link to each other, so both copied components must be known before either
    // link can be filled in.
    EXPECT_EQ(stallCopy->GetComponent<TestLinker>()->partner.Get(), &c);
    // Outside it: kept.
    EXPECT_EQ(c.others[1].Get(), outside.GetComponent<TestLinker>());
    EXPECT_EQ(c.data.Get(), original.data.Get());
    EXPECT_EQ(c.prefab.Get(), original.prefab.Get());
    // The original is untouched.
    EXPECT_EQ(original.partner.Get(), stable.Find("Stall")->GetComponent<TestLinker>());
}

TEST_F(CopyTest, CopyOfPrototypeLandsActiveInTheActiveSceneOnceWhole) {
    SceneObject& pony = library.LoadTemplate("templates/Pony.json");
    SceneObject& holder = Create("Holder");
    // The counter is static and may already hold earlier creations, so only the difference is
    // compared.
    const int createsBefore = TestLinker::s_Creates;

    // Given a component, CopyOf copies its owner's hierarchy and returns the matching component of
    // the copy.
    TestLinker& copy = CopyOf(*pony.GetComponent<TestLinker>(), &holder);
    EXPECT_EQ(&copy.Owner().Root(), &holder);
    EXPECT_EQ(copy.Owner().Parent(), &holder);
    EXPECT_TRUE(copy.Owner().ActiveInHierarchy());
    EXPECT_FALSE(pony.ActiveSelf());
    // Two creation steps: one for the linker on the copied root, one for the linker on its Leg.
    EXPECT_EQ(TestLinker::s_Creates, createsBefore + 2);
    // Its creation step already saw the copied partner with its fields.
    EXPECT_EQ(copy.partnerLabelAtCreate, "leg");
    EXPECT_EQ(copy.partner.Get(), copy.Owner().Find("Leg")->GetComponent<TestLinker>());
    EXPECT_EQ(copy.partner->target.Get(), &copy.Owner());

    SceneObject& loose = CopyOf(pony);
    EXPECT_EQ(loose.GetScene(), &ActiveScene());
    EXPECT_EQ(loose.Parent(), nullptr);
    EXPECT_TRUE(loose.ActiveInHierarchy());
}

TEST_F(CopyTest, CopyOfPrototypeAuthoredInactiveStaysInactive) {
    SceneObject& copy = CopyOf(library.LoadTemplate("templates/Off.json"));
    // A loaded prototype is inactive anyway, as Pony shows, so the state its file asks for has to
    // be told apart from that. Inner keeps its own active flag under the inactive root.
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_TRUE(copy.Find("Inner")->ActiveSelf());
}

TEST_F(CopyTest, UnregisteredComponentIsRefusedBeforeAnythingIsMade) {
    SceneObject& root = Create("Root");
    // The component sits on a child, so the check has to walk the whole hierarchy, and the message
    // gives the path Root/Arm.
    root.CreateChild("Arm").AddComponent<UnregisteredComponent>();
    const size_t roots = ActiveScene().Roots().size();
    try {
        (void)CopyOf(root);
        FAIL() << "expected an error";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Cannot copy 'Root/Arm': its component UnregisteredComponent has no registered type");
    }
    // An unchanged root count shows that no half-made copy was left behind.
    EXPECT_EQ(ActiveScene().Roots().size(), roots);
}

}  // namespace
}  // namespace hb::test
