/*
 * Checks at which distance a trigger sphere starts and stops reporting another shape, by moving a
 * visitor body in from far away and comparing the recorded events with an exact list. Each case
 * builds its own pair of objects, steps the world so the move takes effect, and takes the objects
 * down again. All cases of one test share a single world and the fixture's trace, so each must
 * empty the trace and undo its global layer changes before the next begins. The distances lie
 * within a few ten-thousandths of contact, so small errors in scale, rotation or offset change the
 * outcome.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Transform.h"
#include "engine/physics/CapsuleShape.h"
#include "engine/physics/PhysicsLayers.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hb::test {
namespace {

// A trigger sphere of radius 1 at the origin ("Zone") and a visitor body carrying a
// sphere of radius 0.5 ("Ball"), at the edge of touching: scaled, carried away from the
// body's origin, turned with its body, one of two shapes of its body, itself a trigger,
// and pairs the world is told to leave alone.
class SphereTriggerTest : public PhysicsFixture {
protected:
    // Every kind but Dynamic is kinematic. TwoShapes adds a second sphere to the body, and Trigger
    // makes the ball a trigger like the zone.
    enum class Visitor { Kinematic, Dynamic, TwoShapes, Trigger };
    // The table fills this by position, so the field order matters. The ball touches when its
    // centre is zoneScale * 1 + 0.5 from the origin: 1.5 at scale 1, 2.5 at scale 2.
    struct Case {
        const char* name;
        Vector3 stop;  // where the visitor's body stands while visiting
        bool entered;
        float zoneScale = 1;
        Visitor visitor = Visitor::Kinematic;
        Vector3 ballOffset{0};  // the ball's place on its body
        float turn = 0;         // of the body about the vertical, in degrees
        bool ignored = false;
        bool otherLayer = false;  // on a layer that does not meet the zone's
    };

    // The visitor comes from afar, stands at its stop for two steps and goes away again.
    std::vector<std::string> Visit(const Case& c) {
        SceneObject& zoneObject = Create("Zone");
        zoneObject.GetTransform().SetLocalScale(Vector3{c.zoneScale});
        auto& zone = zoneObject.AddComponent<SphereShape>();
        zone.SetRadius(1);
        zone.SetTrigger(true);
        Record(zoneObject, "zone.");

        SceneObject& visitor = Create("Visitor");
        // Thirty units is far outside the contact distance of every case, so a visit starts and
        // ends without overlap.
        const Vector3 away{30, 0, 0};
        // The turn is set once here; the later SetPosition calls move the body and leave its
        // rotation alone.
        visitor.GetTransform().SetPositionAndRotation(away, Quaternion(glm::radians(Vector3{0, c.turn, 0})));
        auto& body = visitor.AddComponent<PhysicsBody>();
        body.isKinematic = c.visitor != Visitor::Dynamic;
        // With gravity on, a dynamic visitor would sink during the steps and spoil a margin of
        // 0.0001.
        body.useGravity = false;
        SceneObject& ballObject = Create("Ball", &visitor);
        ballObject.GetTransform().SetLocalPosition(c.ballOffset);
        auto& ball = ballObject.AddComponent<SphereShape>();
        ball.SetRadius(0.5f);
        ball.SetTrigger(c.visitor == Visitor::Trigger);
        if (c.visitor == Visitor::TwoShapes) {
            SceneObject& extra = Create("Extra", &visitor);
            // Six units up, this sphere's lowest point is at 5.75 and never reaches the zone. It
            // is there only so that the ball is not the body's sole shape.
            extra.GetTransform().SetLocalPosition({0, 6, 0});
            extra.AddComponent<SphereShape>().SetRadius(0.25f);
        }
        // The zone stays on layer 0 while body and ball both move to 7. The layer table is global,
        // which is why the pair is switched on again at the end of every visit.
        if (c.otherLayer) {
            LayerTable::SetCollision(0, 7, false);
            visitor.layer = 7;
            ballObject.layer = 7;
        }
        // Set before the first step, so the pair has no chance to begin.
        if (c.ignored) Physics::World().IgnoreCollision(zone, ball);
        // The recorder sits on the body's object although the ball is on a child, so the visit
        // also shows that the child's events arrive at the body. The zone in turn names the ball's
        // object, not the body.
        Record(visitor, "ball.");

        Step(2);
        visitor.GetTransform().SetPosition(c.stop);
        Step(2);
        // The mark separates arrival from departure: an exit that came while the visitor was still
        // standing inside would land before it and fail the comparison.
        trace.push_back("--");
        visitor.GetTransform().SetPosition(away);
        Step(2);
        engine.DestroyImmediately(&zoneObject);
        engine.DestroyImmediately(&visitor);
        LayerTable::SetCollision(0, 7, true);
        // This step runs before the trace is taken, so an event caused by the destruction shows up
        // in this visit and not in the next one.
        Step(1);
        std::vector<std::string> seen;
        // Swapping hands out the lines and leaves the trace empty for the next case.
        seen.swap(trace);
        return seen;
    }
};

TEST_F(SphereTriggerTest, ASphereVisitorEntersOnlyWhenItReallyOverlaps) {
    // The vectors are compared in order, so the zone must be told before the ball, both on entry
    // and on exit.
    const std::vector<std::string> visit = {"zone.enter:Ball", "ball.enter:Zone", "--", "zone.exit:Ball",
                                            "ball.exit:Zone"};
    const std::vector<std::string> none = {"--"};
    // Exact touch counts as an entry. A turn of 90 degrees carries the offset (2, 0, 0) to (0, 0,
    // -2), which the stop's z of 2 cancels. For the slanted body the cosine is 0.6 and the sine
    // 0.8, so the offset becomes (1.2, 0, -1.6); added to (-0.3, 0, 2.8) it gives (0.9, 0, 1.2),
    // whose length is exactly 1.5.
    const Case cases[] = {
        {"well inside", {1.0f, 0, 0}, true},
        {"just inside", {1.4999f, 0, 0}, true},
        {"touching", {1.5f, 0, 0}, true},
        {"touching from below", {0, -1.5f, 0}, true},
        {"just apart", {1.5001f, 0, 0}, false},
        {"just inside a scaled zone", {2.4999f, 0, 0}, true, 2},
        {"just apart from a scaled zone", {2.5001f, 0, 0}, false, 2},
        {"dynamic visitor just inside", {1.4999f, 0, 0}, true, 1, Visitor::Dynamic},
        {"dynamic visitor just apart", {1.5001f, 0, 0}, false, 1, Visitor::Dynamic},
        {"ball above its body, just inside", {1.4999f, -2, 0}, true, 1, Visitor::Kinematic, {0, 2, 0}},
        {"ball above its body, just apart", {1.5001f, -2, 0}, false, 1, Visitor::Kinematic, {0, 2, 0}},
        {"ball beside a turned body, just inside", {1.4999f, 0, 2}, true, 1, Visitor::Kinematic, {2, 0, 0}, 90},
        {"ball beside a turned body, just apart", {1.5001f, 0, 2}, false, 1, Visitor::Kinematic, {2, 0, 0}, 90},
        {"ball beside a slanted body, touching", {-0.3f, 0, 2.8f}, true, 1, Visitor::Kinematic, {2, 0, 0}, 53.130102f},
        {"one of two shapes, just inside", {1.4999f, 0, 0}, true, 1, Visitor::TwoShapes},
        {"one of two shapes, just apart", {1.5001f, 0, 0}, false, 1, Visitor::TwoShapes},
        {"trigger visitor, just inside", {1.4999f, 0, 0}, true, 1, Visitor::Trigger},
        {"trigger visitor, just apart", {1.5001f, 0, 0}, false, 1, Visitor::Trigger},
        {"ignored pair", {1.0f, 0, 0}, false, 1, Visitor::Kinematic, {0, 0, 0}, 0, true},
        {"layers that do not meet", {1.0f, 0, 0}, false, 1, Visitor::Kinematic, {0, 0, 0}, 0, false, true},
        {"ignored dynamic pair", {1.0f, 0, 0}, false, 1, Visitor::Dynamic, {0, 0, 0}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Visit(c), c.entered ? visit : none);
    }
}

// An ignore or a layer change made while the ball is inside ends the pair at the next
// step with an exit; undoing it brings an entry.
TEST_F(SphereTriggerTest, IgnoringOrSeparatingLayersWhileInsideExitsAndUndoingEnters) {
    struct Change {
        const char* name;
        void (*apply)(SphereShape& zone, SphereShape& ball, bool separate);
    };
    // Both lambdas capture nothing, so they convert to plain function pointers. IgnoreCollision
    // takes true to part the pair, while SetCollision takes true to let layers meet, hence the
    // negation in the second.
    const Change changes[] = {
        {"ignore", [](SphereShape& zone, SphereShape& ball, bool separate) {
             Physics::World().IgnoreCollision(zone, ball, separate);
         }},
        {"layers", [](SphereShape&, SphereShape&, bool separate) { LayerTable::SetCollision(0, 0, !separate); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        SceneObject& zoneObject = Create("Zone");
        auto& zone = zoneObject.AddComponent<SphereShape>();
        zone.SetRadius(1);
        zone.SetTrigger(true);
        Record(zoneObject, "zone.");
        SceneObject& visitor = Create("Visitor");
        // At 1.2 the ball is already inside the contact distance of 1.5, so the entry comes
        // without any movement.
        visitor.GetTransform().SetPosition({1.2f, 0, 0});
        visitor.AddComponent<PhysicsBody>().isKinematic = true;
        // Here the ball sits on the body's own object, so the zone reports "Visitor".
        auto& ball = visitor.AddComponent<SphereShape>();
        ball.SetRadius(0.5f);
        Step(2);
        EXPECT_EQ(trace, (std::vector<std::string>{"zone.enter:Visitor"}));
        trace.clear();
        change.apply(zone, ball, true);
        Step(2);
        EXPECT_EQ(trace, (std::vector<std::string>{"zone.exit:Visitor"}));
        trace.clear();
        // Undoing also puts the global layer table back before the objects are destroyed.
        change.apply(zone, ball, false);
        Step(2);
        EXPECT_EQ(trace, (std::vector<std::string>{"zone.enter:Visitor"}));
        trace.clear();
        engine.DestroyImmediately(&zoneObject);
        engine.DestroyImmediately(&visitor);
        Step(1);
    }
}

// A sphere against a box or a capsule, one of them a trigger: the pair counts from the
// first touch, turned or not, and not a hair before it.
TEST_F(SphereTriggerTest, ASphereAndABoxOrCapsuleEnterOnlyWhenTheyReallyOverlap) {
    enum class Shape { Sphere, Box, CapsuleY, CapsuleX };
    struct PrimitiveCase {
        const char* name;
        Shape zone, visitor;  // the zone is the trigger
        Vector3 stop;
        float turn;
        bool entered;
    };
    // Returns the common base type so that the caller can make a trigger of whichever shape it
    // asked for.
    const auto add = [](SceneObject& o, Shape shape) -> CollisionShape& {
        switch (shape) {
            case Shape::Sphere: {
                auto& sphere = o.AddComponent<SphereShape>();
                sphere.SetRadius(1);
                return sphere;
            }
            case Shape::Box: {
                auto& box = o.AddComponent<BoxShape>();
                box.SetSize({1, 1, 1});
                return box;
            }
            case Shape::CapsuleY:
            case Shape::CapsuleX: {
                auto& capsule = o.AddComponent<CapsuleShape>();
                capsule.SetRadius(0.5f);
                // The height includes the round ends: lying along x, the capsule reaches 1.5 from
                // its centre and meets the unit sphere at 2.5.
                capsule.SetHeight(3);
                capsule.SetAxis(shape == Shape::CapsuleX ? CapsuleAxis::X : CapsuleAxis::Y);
                return capsule;
            }
        }
        // The switch returns for every enumerator; the throw covers a value outside the enum, so
        // no path ends without a result.
        throw std::logic_error("shape");
    };
    // A unit box turned by 45 degrees points a corner at the sphere, half a diagonal or 0.7071
    // from its centre, so contact is at 1.7071. The upright capsule is raised by 0.8, but its
    // straight part, 1 to each side of the centre, still spans the sphere's height, so contact
    // stays at 1 + 0.5.
    const PrimitiveCase cases[] = {
        {"box just inside", Shape::Sphere, Shape::Box, {1.4999f, 0, 0}, 0, true},
        {"box just apart", Shape::Sphere, Shape::Box, {1.5001f, 0, 0}, 0, false},
        {"turned box, corner just inside", Shape::Sphere, Shape::Box, {1.7069f, 0, 0}, 45, true},
        {"turned box, corner just apart", Shape::Sphere, Shape::Box, {1.7073f, 0, 0}, 45, false},
        {"upright capsule just inside", Shape::Sphere, Shape::CapsuleY, {1.4999f, 0.8f, 0}, 0, true},
        {"upright capsule just apart", Shape::Sphere, Shape::CapsuleY, {1.5001f, 0.8f, 0}, 0, false},
        {"lying capsule, end just inside", Shape::Sphere, Shape::CapsuleX, {2.4999f, 0, 0}, 0, true},
        {"lying capsule, end just apart", Shape::Sphere, Shape::CapsuleX, {2.5001f, 0, 0}, 0, false},
        {"ball in a box zone", Shape::Box, Shape::Sphere, {1.4999f, 0, 0}, 0, true},
        {"ball beside a box zone", Shape::Box, Shape::Sphere, {1.5001f, 0, 0}, 0, false},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& zoneObject = Create("Zone");
        add(zoneObject, c.zone).SetTrigger(true);
        Record(zoneObject, "zone.");
        SceneObject& visitor = Create("Visitor");
        const Vector3 away{30, 0, 0};
        visitor.GetTransform().SetPositionAndRotation(away, Quaternion(glm::radians(Vector3{0, c.turn, 0})));
        visitor.AddComponent<PhysicsBody>().isKinematic = true;
        add(visitor, c.visitor);
        Step(2);
        visitor.GetTransform().SetPosition(c.stop);
        Step(2);
        trace.push_back("--");
        visitor.GetTransform().SetPosition(away);
        Step(2);
        engine.DestroyImmediately(&zoneObject);
        engine.DestroyImmediately(&visitor);
        Step(1);
        // Only the zone is recorded here, so a visit leaves one line for each direction.
        const std::vector<std::string> visit = {"zone.enter:Visitor", "--", "zone.exit:Visitor"};
        EXPECT_EQ(trace, c.entered ? visit : std::vector<std::string>{"--"});
        trace.clear();
    }
}

}  // namespace
}  // namespace hb::test
