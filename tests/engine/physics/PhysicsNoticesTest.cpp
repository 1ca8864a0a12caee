/*
 * Checks which trigger and collision notices reach which objects, in what order, and what happens
 * when a shape or body goes away while it is touching something. Tests place shapes, advance the
 * world with Step, and compare the shared trace with the exact list of expected entries, so a
 * surplus notice fails as surely as a lacking one. Tests that loop over cases destroy their
 * objects and clear the trace after each case, because the world and the trace live on through the
 * whole test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Transform.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hb::test {
namespace {

class PhysicsNoticesTest : public PhysicsFixture {
protected:
    // A trigger box at the origin and a weightless ball, its shape on a child object.
    void Setup(Vector3 ballStart, Vector3 ballVelocity) {
        // Spans -1 to 1 on each axis.
        trigger = &StaticBox("Zone", {0, 0, 0}, {2, 2, 2});
        trigger->SetTrigger(true);
        Record(trigger->Owner(), "zone.");
        SceneObject& root = Create("Ball");
        root.GetTransform().SetPosition(ballStart);
        ball = &root.AddComponent<PhysicsBody>();
        // Without gravity the ball keeps to a straight line, or stays where it was put when its
        // velocity is zero.
        ball->useGravity = false;
        ball->SetVelocity(ballVelocity);
        // The shape finds its body on the parent. The zone's notices therefore name "BallShape",
        // the shape's own object, while the ball's notices arrive at the root.
        SceneObject& child = Create("BallShape", &root);
        shape = &child.AddComponent<SphereShape>();
        shape->SetRadius(0.25f);
        Record(root, "ball.");  // on the body's object, not the shape's
    }
    // Setup points these at new objects on each call; the looped test destroys both objects after
    // a case and calls Setup again before using them.
    BoxShape* trigger = nullptr;
    PhysicsBody* ball = nullptr;
    SphereShape* shape = nullptr;
};

TEST_F(PhysicsNoticesTest, PassingThroughATriggerGivesOneEnterThenOneExit) {
    Setup({-5, 0, 0}, {5, 0, 0});
    // 100 steps of 0.02 s are 2 s, so at speed 5 the ball goes from x = -5 to about 5. With radius
    // 0.25 it overlaps the zone from about x = -1.25 to 1.25, well inside that path.
    Step(100);
    EXPECT_EQ(trace, (std::vector<std::string>{"zone.enter:BallShape", "ball.enter:Zone", "zone.exit:BallShape",
                                               "ball.exit:Zone"}));
    // The height stays near 0, so the sum is about 5; a ball stopped or deflected by the zone
    // would fall short of 4.
    EXPECT_GT(Height(*ball) + ball->GetTransform().Position().x, 4.0f);  // went straight through
}

TEST_F(PhysicsNoticesTest, SwitchedOffInsideSendsNoExitAndOnAgainIsANewEntry) {
    struct Case {
        const char* name;
        void (*off)(SphereShape&);
        void (*on)(SphereShape&);
    };
    // Both ways of switching off must behave alike: disabling only the shape, and deactivating the
    // object that holds it.
    const Case cases[] = {
        {"shape disabled", [](SphereShape& s) { s.SetEnabled(false); }, [](SphereShape& s) { s.SetEnabled(true); }},
        {"object deactivated", [](SphereShape& s) { s.Owner().SetActive(false); },
         [](SphereShape& s) { s.Owner().SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Setup({0, 0, 0}, {0, 0, 0});
        Step(3);
        EXPECT_EQ(trace, (std::vector<std::string>{"zone.enter:BallShape", "ball.enter:Zone"}));
        // Drops the first entry, so that whatever follows the switch-off stands alone.
        trace.clear();
        c.off(*shape);
        Step(5);
        EXPECT_TRUE(trace.empty());
        c.on(*shape);
        // The ball has not moved, yet the overlap counts as new because the shape was gone in
        // between.
        Step(2);
        EXPECT_EQ(trace, (std::vector<std::string>{"zone.enter:BallShape", "ball.enter:Zone"}));
        // Removed at once rather than at the end of a frame, so the next case's Setup does not
        // find the old zone and ball still at the origin.
        engine.DestroyImmediately(&trigger->Owner());
        engine.DestroyImmediately(&ball->Owner());
        trace.clear();
    }
}

TEST_F(PhysicsNoticesTest, DestroyedInsideSendsNoExit) {
    Setup({0, 0, 0}, {0, 0, 0});
    Step(2);
    trace.clear();
    // Only the shape goes; its object, the body and the recorder remain, so an exit notice would
    // still have someone to receive it.
    engine.Destroy(shape);
    Step(5);
    EXPECT_TRUE(trace.empty());
    // The one shape left is the zone.
    EXPECT_EQ(Physics::World().ShapeCount(), 1);
}

// Destroys its own object from inside a notice, now or at the end of the frame.
class SelfDestroyer : public Component {
public:
    bool immediately = false;
    int notices = 0;

protected:
    void OnCollided(const Collision&) override { Go(); }
    void OnTriggerEntered(CollisionShape&) override { Go(); }
    // Shared by both kinds of notice, so the object goes at whichever contact comes first.
    void Go() {
        ++notices;
        if (immediately) Engine::Current().DestroyImmediately(&Owner());
        else Engine::Current().Destroy(&Owner());
    }
};

TEST_F(PhysicsNoticesTest, DestroyingABodyInsideANoticeIsSafe) {
    for (bool immediately : {true, false}) {
        SCOPED_TRACE(immediately ? "immediately" : "deferred");
        BoxShape& ground = StaticBox("Ground", {0, 0, 0}, {10, 1, 10});
        Record(ground.Owner());
        // The zone fills y = 0.5 to 1.0, directly on the ground's top face. A ball of radius 0.5
        // touches it with its centre at 1.5 and would reach the ground only at 1.0.
        BoxShape& zone = StaticBox("Zone", {0, 0.75f, 0}, {10, 0.5f, 10});
        zone.SetTrigger(true);
        Record(zone.Owner());
        // Two balls, so that one notice destroys a body while others are pending.
        for (const char* name : {"A", "B"}) {
            PhysicsBody& body = Ball(name, {name[0] == 'A' ? -1.0f : 1.0f, 3, 0});
            body.Owner().AddComponent<SelfDestroyer>().immediately = immediately;
        }
        // The balls fall 1.5 units to the zone in about 0.55 s, so 2 s leave ample time for the
        // notices and for deferred destruction.
        Step(100);
        EXPECT_EQ(Physics::World().BodyCount(), 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // The balls met the trigger first and were gone before they reached the ground.
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "hit:A"), 0);
        engine.DestroyImmediately(&ground.Owner());
        engine.DestroyImmediately(&zone.Owner());
        trace.clear();
    }
}

TEST_F(PhysicsNoticesTest, ATriggerCarriedByAKinematicBodyFollowsIt) {
    // Its near face is at x = 4.5. The range sphere reaches x = 1 at first, and x = 5 once the
    // carrier stands at 4.
    StaticBox("Post", {5, 0, 0}, {1, 1, 1});
    SceneObject& carrier = Create("Carrier");
    carrier.AddComponent<PhysicsBody>().isKinematic = true;
    SceneObject& range = Create("Range", &carrier);
    auto& sphere = range.AddComponent<SphereShape>();
    sphere.SetRadius(1.0f);
    sphere.SetTrigger(true);
    // The recorder sits on the carrier while the trigger is on a child, so the notice has to
    // travel by way of the body.
    Record(carrier);
    Step(2);
    EXPECT_TRUE(trace.empty());
    // Only the parent is moved; the child's shape has to follow. The two steps after it must still
    // give a single enter.
    carrier.GetTransform().SetPosition({4, 0, 0});
    Step(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"enter:Post"}));
}

TEST_F(PhysicsNoticesTest, NoticesSkipDisabledReceivers) {
    Setup({0, 0, 0}, {0, 0, 0});
    trigger->Owner().GetComponent<NoticeRecorder>()->SetEnabled(false);
    Step(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"ball.enter:Zone"}));
}

// Which kinds of visitor a trigger reports: the trigger stands still or rides a kinematic
// body, and the visitor is moved by its Transform (kinematic, or a bare shape) or by the
// world (dynamic). Two pieces of scenery never report against each other.
TEST_F(PhysicsNoticesTest, TriggersReportEveryMovingKindOfVisitor) {
    // Static here means a shape without a PhysicsBody.
    enum class Kind { Static, Kinematic, Dynamic };
    struct Case {
        const char* name;
        Kind trigger;
        Kind visitor;
        bool reported;
    };
    const Case cases[] = {
        {"kinematic into static trigger", Kind::Static, Kind::Kinematic, true},
        {"dynamic into static trigger", Kind::Static, Kind::Dynamic, true},
        {"bare shape into static trigger", Kind::Static, Kind::Static, false},
        {"kinematic into kinematic trigger", Kind::Kinematic, Kind::Kinematic, true},
        {"bare shape into kinematic trigger", Kind::Kinematic, Kind::Static, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& zone = Create("Zone");
        zone.AddComponent<BoxShape>().SetSize({2, 2, 2});
        zone.GetComponent<BoxShape>()->SetTrigger(true);
        if (c.trigger == Kind::Kinematic) zone.AddComponent<PhysicsBody>().isKinematic = true;
        Record(zone);
        SceneObject& visitor = Create("Visitor");
        visitor.GetTransform().SetPosition({5, 0, 0});
        visitor.AddComponent<SphereShape>().SetRadius(0.25f);
        if (c.visitor != Kind::Static) {
            auto& body = visitor.AddComponent<PhysicsBody>();
            body.isKinematic = c.visitor == Kind::Kinematic;
            body.useGravity = false;
        }
        // Lets the world run with the visitor outside, at x = 5, so that the move below is a real
        // entry and not a starting overlap.
        Step(2);
        visitor.GetTransform().SetPosition({0, 0, 0});
        Step(2);
        // The visitor stays inside for two steps, but only one enter is expected; the unreported
        // pair must leave the trace empty.
        EXPECT_EQ(trace, c.reported ? std::vector<std::string>{"enter:Visitor"} : std::vector<std::string>{});
        engine.DestroyImmediately(&zone);
        engine.DestroyImmediately(&visitor);
        // Runs before the trace is cleared, so anything written after the destruction cannot leak
        // into the next case.
        Step(1);
        trace.clear();
    }
}

TEST_F(PhysicsNoticesTest, ATriggerOnAFallingBodyMeetsTheGroundBeforeItsSolidShapeDoes) {
    StaticBox("Ground", {0, -10, 0}, {20, 1, 20});
    PhysicsBody& falling = Ball("Ball", {0, 0, 0});
    SceneObject& sense = Create("Sense", &falling.Owner());
    auto& range = sense.AddComponent<SphereShape>();
    range.SetRadius(3);
    range.SetTrigger(true);
    Record(falling.Owner());
    // The ground's top is at -9.5: the range of radius 3 meets it with the ball at -6.5, the ball
    // itself at -9. That fall takes about 1.35 s of the 3 s. The ball then rests with the ground
    // in range, so no exit follows, and the body's own two shapes do not report each other.
    Step(150);
    EXPECT_EQ(trace, (std::vector<std::string>{"enter:Ground", "hit:Ground"}));
}

}  // namespace
}  // namespace hb::test
