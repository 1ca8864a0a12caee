/*
 * Pins down when a component's callbacks run as objects are created, switched, moved and
 * destroyed. Most tests attach a Tracer, which writes lines such as "a:enable" to a shared log,
 * then act on the object or step the engine and compare the whole log, so an extra, absent or
 * misplaced call fails. Creation and enabling happen at once on an active object, the start step
 * waits for the next frame, and destruction waits for the end of a frame unless it is asked for
 * immediately. Ref handles show when an object is really gone, since they turn false at that
 * point. Clearing the log between phases keeps each comparison to one phase.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Transform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Trace.h"

namespace hb::test {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public EngineFixture {
protected:
    TraceLog trace;
};

// The first frame puts the start step ahead of the physics step, and the second frame has no
// start, since a component starts once.
TEST_F(LifecycleTest, StepsRunInFrameOrder) {
    auto& obj = Create();
    AddTracer(obj, trace, "a");
    EXPECT_EQ(trace.lines, (Lines{"a:create", "a:enable"}));
    trace.Clear();
    Step(1, 0.02f);
    EXPECT_EQ(trace.lines, (Lines{"a:start", "a:physics", "a:frame", "a:late"}));
    trace.Clear();
    Step(1, 0.02f);
    EXPECT_EQ(trace.lines, (Lines{"a:physics", "a:frame", "a:late"}));
}

// Destroying the parent switches the whole hierarchy off, parent before child, and both end in
// that same order when the frame closes. Code that still holds the object can use it until then,
// but must expect it to be inactive.
TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& obj = Create();
    auto& child = Create("child", &obj);
    AddTracer(obj, trace, "p");
    AddTracer(child, trace, "c");
    Step();
    trace.Clear();
    Ref<SceneObject> ref(&obj), childRef(&child);
    engine.Destroy(&obj);
    // Switched off at once, still alive until the frame ends.
    EXPECT_EQ(trace.lines, (Lines{"p:disable", "c:disable"}));
    EXPECT_TRUE(ref);
    EXPECT_FALSE(child.ActiveInHierarchy());
    Step();
    EXPECT_EQ(trace.lines, (Lines{"p:disable", "c:disable", "p:destroy", "c:destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(ActiveScene().Roots().empty());
}

TEST_F(LifecycleTest, DestroyImmediatelyEndsTheObjectNow) {
    auto& obj = Create();
    AddTracer(obj, trace, "a");
    Ref<SceneObject> ref(&obj);
    engine.DestroyImmediately(&obj);
    EXPECT_FALSE(ref);
    EXPECT_EQ(trace.lines, (Lines{"a:create", "a:enable", "a:disable", "a:destroy"}));
}

// Creation is put off until the first activation and is not repeated. Switching off and on again
// before any frame gives a second enable, yet there is still one start, in the first frame the
// component takes part in.
TEST_F(LifecycleTest, InactiveObjectsWaitForActivationBeforeCreation) {
    auto& obj = Create();
    obj.SetActive(false);
    AddTracer(obj, trace, "a");
    Step();
    EXPECT_TRUE(trace.lines.empty());
    obj.SetActive(true);
    EXPECT_EQ(trace.lines, (Lines{"a:create", "a:enable"}));
    obj.SetActive(false);
    obj.SetActive(true);
    Step();
    EXPECT_EQ(trace.lines, (Lines{"a:create", "a:enable", "a:disable", "a:enable", "a:start", "a:physics",
                                  "a:frame", "a:late"}));
}

// Both tracers are added while the parent is off, so neither is created yet. Switching the parent
// on reaches "on", while "off" keeps its own inactive flag and stays uncreated.
TEST_F(LifecycleTest, ParentActivationReachesChildrenButNotInactiveOnes) {
    auto& parent = Create("p");
    auto& on = Create("on", &parent);
    auto& off = Create("off", &parent);
    off.SetActive(false);
    parent.SetActive(false);
    AddTracer(on, trace, "on");
    AddTracer(off, trace, "off");
    parent.SetActive(true);
    EXPECT_EQ(trace.lines, (Lines{"on:create", "on:enable"}));
    EXPECT_FALSE(off.ActiveInHierarchy());
}

// Being disabled holds back enabling and stepping but not creation, which depends on the object
// being active.
TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrStepped) {
    auto& obj = Create();
    auto tracer = std::make_unique<Tracer>();
    // The trace and the disabled flag are set before the component is handed over, because adding
    // it to an active object runs its create step at once.
    tracer->trace = &trace;
    tracer->SetEnabled(false);
    auto& t = static_cast<Tracer&>(obj.AddComponent(std::move(tracer)));
    Step();
    EXPECT_EQ(trace.lines, (Lines{"t:create"}));
    t.SetEnabled(true);
    Step();
    EXPECT_EQ(trace.lines, (Lines{"t:create", "t:enable", "t:start", "t:physics", "t:frame", "t:late"}));
}

// A component marked for destruction is hidden from lookups straight away, though it stays alive
// until the frame ends and its Ref clears.
TEST_F(LifecycleTest, ComponentsCanBeRemovedAtRunTime) {
    auto& obj = Create();
    auto& a = AddTracer(obj, trace, "a");
    Ref<Tracer> ref(&a);
    Step();
    trace.Clear();
    engine.Destroy(&a);
    EXPECT_EQ(obj.GetComponent<Tracer>(), nullptr);  // a component being destroyed is not found
    Step();
    EXPECT_EQ(trace.lines, (Lines{"a:disable", "a:destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(obj.Components().size(), 1u);  // only the Transform is left
}

// An object cannot be without its Transform, so the request is refused with an error in the log
// and the object lives on.
TEST_F(LifecycleTest, TransformCannotBeDestroyedAlone) {
    auto& obj = Create("Lonely");
    engine.Destroy(&obj.GetTransform());
    Step();
    EXPECT_TRUE(obj.IsAlive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot destroy the Transform of 'Lonely'; destroy the object instead"));
}

class Thrower : public Component {
protected:
    void OnFrame() override { throw std::runtime_error("boom"); }
};

// "Bad" is made before "Good", so its exception comes first in the frame's walk. The "g:frame"
// line then shows that the walk carried on past it.
TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    auto& bad = Create("Bad");
    bad.AddComponent<Thrower>();
    auto& good = Create("Good");
    AddTracer(good, trace, "g");
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in OnFrame of Thrower on 'Bad': boom"));
    EXPECT_NE(std::find(trace.lines.begin(), trace.lines.end(), "g:frame"), trace.lines.end());
}

struct Base : Component {};
struct Derived : Base {};

// Lookups match by base class and begin with the object itself, so leaf finds its own Derived
// before the Base on root, while mid has neither and goes up to root. Switching mid off also takes
// leaf out of the active hierarchy: the plain searches then find just root's Base, and passing
// true brings the Derived back, making two.
TEST_F(LifecycleTest, LookupsFindBaseClassesOnSelfChildrenAndParents) {
    auto& root = Create("root");
    auto& mid = Create("mid", &root);
    auto& leaf = Create("leaf", &mid);
    auto& d = leaf.AddComponent<Derived>();
    auto& b = root.AddComponent<Base>();
    EXPECT_EQ(leaf.GetComponent<Base>(), &d);
    EXPECT_EQ(root.GetComponentInChildren<Derived>(), &d);
    EXPECT_EQ(leaf.GetComponentInParent<Base>(), &d);
    EXPECT_EQ(mid.GetComponentInParent<Base>(), &b);
    EXPECT_EQ(root.GetComponentsInChildren<Base>().size(), 2u);
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Derived>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Derived>(true), &d);
    EXPECT_EQ(engine.FindComponents<Base>().size(), 1u);
    EXPECT_EQ(engine.FindComponents<Base>(true).size(), 2u);
}

// With a at x = 1 and scale 2, keeping b at world x = 5 needs a local x of (5 - 1) / 2 = 2. The
// second move passes false, which keeps the local value instead, so b ends at world x = 2.
TEST_F(LifecycleTest, ReparentingKeepsWorldPlacement) {
    auto& a = Create("a");
    a.GetTransform().SetPosition({1, 2, 3});
    a.GetTransform().SetLocalScale({2, 2, 2});
    auto& b = Create("b");
    b.GetTransform().SetPosition({5, 0, 0});
    b.SetParent(&a);
    EXPECT_NEAR(b.GetTransform().Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(b.GetTransform().LocalPosition().x, 2.0f, 1e-5f);
    EXPECT_EQ(ActiveScene().Roots().size(), 1u);
    b.SetParent(nullptr, false);
    EXPECT_NEAR(b.GetTransform().Position().x, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

// Overrides just the late step, to show that a class is still called for the steps it has when it
// lacks the others.
class LateOnly : public Component {
public:
    int lates = 0;

protected:
    void OnLateFrame() override { ++lates; }
};

// The second component joins after two frames, so the counts are 2 + 2 = 4 and 2. A class already
// known from the first object must still take in later instances.
TEST_F(LifecycleTest, ClassesThatSkipAStepStillGetTheStepsTheyTake) {
    auto& first = Create("a").AddComponent<LateOnly>();
    Step(2);
    auto& second = Create("b").AddComponent<LateOnly>();
    Step(2);
    EXPECT_EQ(first.lates, 4);
    EXPECT_EQ(second.lates, 2);
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

// Tries to escape its object's destruction by moving the object out to the roots.
class Escaper : public Component {
protected:
    // Runs while the parent's destruction is under way, when moving to the roots would leave a
    // dying object listed in the scene.
    void OnDestroy() override { Owner().SetParent(nullptr); }
};

TEST_F(LifecycleTest, ADestroyedObjectCannotBeMovedOutOfItsHierarchy) {
    auto& parent = Create("Parent");
    Create("Child", &parent).AddComponent<Escaper>();
    engine.DestroyImmediately(&parent);
    EXPECT_TRUE(ActiveScene().Roots().empty());
    // Unloading goes over the scenes once more after the attempted move, where a root entry left
    // behind for the ended child would cause trouble.
    engine.Scenes().UnloadAll();
}

}  // namespace
}  // namespace hb::test
