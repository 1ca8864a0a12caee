/*
 * Checks the questions that can be put to the physics world: ray casts, sphere casts, sphere
 * overlaps and closest points. Most tests place shapes whose surfaces are known by simple
 * arithmetic, ask at once without advancing the world, and compare the answer with that
 * arithmetic. Mesh triangles and turned primitives run as parameterised suites, in which one body
 * serves a table of named cases. The parallel ray cast is instead measured against single ray
 * casts on the same scene.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/base/Transform.h"
#include "engine/physics/CapsuleShape.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

class PhysicsQueriesTest : public PhysicsFixture {};

TEST_F(PhysicsQueriesTest, RayCastReportsTheNearestHitAndRayCastAllSortsByDistance) {
    // The farther box is created first, so a result in order of creation would fail the sorting
    // check.
    BoxShape& far = StaticBox("Far", {0, 0, 10}, {4, 4, 1});
    BoxShape& near = StaticBox("Near", {0, 0, 5}, {4, 4, 1});
    RayHit hit;
    // The direction has length 2, yet the distance comes back as 4.5, the near face at 5 - 0.5:
    // distances are in world units, not multiples of the direction.
    ASSERT_TRUE(Physics::RayCast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.shape.Get(), &near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The box has no PhysicsBody, so the hit names a shape but no body.
    EXPECT_FALSE(hit.body);

    auto all = Physics::RayCastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].shape.Get(), &near);
    EXPECT_EQ(all[1].shape.Get(), &far);

    EXPECT_FALSE(Physics::RayCast({0, 0, 0}, {0, 0, 1}, hit, 4.0f));  // too short
    EXPECT_FALSE(Physics::RayCast({0, 0, 0}, {0, 0, 0}, hit));       // no direction
    EXPECT_FALSE(Physics::RayCast({0, 0, 0}, {0, 0, -1}, hit));      // behind
}

TEST_F(PhysicsQueriesTest, LayerMasksAndTriggerFilteringSelectWhatQueriesSee) {
    LayerTable::SetName(8, "Ground");
    StaticBox("Ground", {0, 0, 0}, {10, 1, 10}, 8);
    BoxShape& zone = StaticBox("Zone", {0, 3, 0}, {10, 1, 10});
    zone.SetTrigger(true);
    // This layer is left out of the default mask but is part of the mask for all layers.
    StaticBox("Helper", {0, 6, 0}, {10, 1, 10}, k_IgnoreQueriesLayer);
    const Vector3 top{0, 10, 0}, down{0, -1, 0};
    struct Case {
        const char* name;
        LayerMask mask;
        TriggerHits triggers;
        const char* expected;  // nullptr: no hit
    };
    // Seen from above, the top faces lie at 6.5 (Helper), 3.5 (Zone) and 0.5 (Ground). Each case
    // names the highest one that its mask and trigger setting let through.
    const Case cases[] = {
        {"default layers", k_DefaultQueryLayers, TriggerHits::Include, "Zone"},
        {"all layers", k_AllLayers, TriggerHits::Include, "Helper"},
        {"without triggers", k_DefaultQueryLayers, TriggerHits::Ignore, "Ground"},
        {"ground only", LayerTable::Mask({"Ground"}), TriggerHits::Include, "Ground"},
        {"nothing", 0, TriggerHits::Include, nullptr},
        {"other layer", LayerBit(12), TriggerHits::Include, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RayHit hit;
        const bool found = Physics::RayCast(top, down, hit, k_Unlimited, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        // The hit is read only when something was found.
        if (found) {
            EXPECT_EQ(hit.Object()->name, c.expected);
        }
        RayHit swept;
        // The sphere cast takes the same filters and must pick the same object as the ray.
        ASSERT_EQ(Physics::SphereCast(top, 0.5f, down, swept, k_Unlimited, c.mask, c.triggers), found);
        if (found) {
            EXPECT_EQ(swept.Object()->name, c.expected);
        }
    }
}

TEST_F(PhysicsQueriesTest, SphereCastStopsWhereTheSphereFirstTouches) {
    StaticBox("Wall", {0, 0, 10}, {10, 10, 1});
    RayHit hit;
    // The wall's front face is at z = 9.5. A sphere of radius 1 touches it when its centre has
    // travelled 8.5, so the distance is that of the centre while the point lies on the wall.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1.0f, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 0.01f);
    EXPECT_NEAR(hit.point.z, 9.5f, 0.01f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
}

struct MeshCase {
    const char* name;
    Vector2 local;  // x and z on the quad
    // Position in the index list given to SetMesh, counting the triangle that was left out; the
    // first usable one is therefore 1.
    int triangle;
    std::array<int, 3> corners;
};

// Lets GoogleTest print a case by its name.
std::ostream& operator<<(std::ostream& out, const MeshCase& c) { return out << c.name; }

class MeshRayTest : public PhysicsQueriesTest, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(MeshRayTest, ReportsTheTriangleItsCornersAndColours) {
    const MeshCase& c = GetParam();
    SceneObject& ground = Create("Ground");
    ground.GetTransform().SetPosition({10, 0, 0});
    // Scale and offset together put the unit quad at x = 10 to 12 and z = 0 to 2, so answers left
    // in local space would show.
    ground.GetTransform().SetLocalScale({2, 1, 2});
    const std::vector<Vector3> vertices{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    const std::vector<Color> colors{{1, 0, 0, 1}, {0, 1, 0, 0.25f}, {0, 0, 1, 1}, {1, 1, 0, 0}};
    // The first triangle names a vertex that does not exist; it is left out, and the
    // others keep their own indices.
    ground.AddComponent<MeshShape>().SetMesh(vertices, {0, 1, 99, 0, 1, 2, 0, 2, 3}, colors);

    RayHit hit;
    // For belowDiagonal, local (0.75, 0.25) becomes x = 11.5 and z = 0.5.
    const Vector3 above{10 + 2 * c.local.x, 5, 2 * c.local.y};
    ASSERT_TRUE(Physics::RayCast(above, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    // Only the axis of the normal is checked; it may point up or down.
    EXPECT_NEAR(std::fabs(hit.normal.y), 1.0f, 1e-4f);
    EXPECT_EQ(hit.triangleIndex, c.triangle);
    // Corners are expected in world space and in index order: vertex 2, local (1, 0, 1), becomes
    // (12, 0, 2). The colours follow the same order.
    for (int k = 0; k < 3; ++k) {
        const Vector3 v = vertices[static_cast<size_t>(c.corners[static_cast<size_t>(k)])];
        EXPECT_EQ(hit.triangleCorners[static_cast<size_t>(k)], Vector3(10 + 2 * v.x, 0, 2 * v.z));
        EXPECT_EQ(hit.triangleColors[static_cast<size_t>(k)], colors[static_cast<size_t>(c.corners[static_cast<size_t>(k)])]);
    }
}

// The quad is split along x = z, from vertex 0 to vertex 2. The point (0.75, 0.25) has z below x
// and falls in the triangle 0, 1, 2; the mirrored point falls in the other one.
INSTANTIATE_TEST_SUITE_P(Quad, MeshRayTest,
                         ::testing::Values(MeshCase{"belowDiagonal", {0.75f, 0.25f}, 1, {0, 1, 2}},
                                           MeshCase{"aboveDiagonal", {0.25f, 0.75f}, 2, {0, 2, 3}}),
                         CaseName());

// Rays from above onto each primitive, turned and offset so that the hit lies off the
// shape's axes; the surface point is known in closed form.
struct PrimitiveCase {
    const char* name;
    enum Kind { Sphere, Box, CapsuleX, CapsuleY } kind;
    Vector3 rotation;  // degrees
    float x, z;        // where the ray comes down
    // Both use world axes; the point is measured from the shape's centre.
    Vector3 point, normal;
};

std::ostream& operator<<(std::ostream& out, const PrimitiveCase& c) { return out << c.name; }

class PrimitiveRayTest : public PhysicsQueriesTest, public ::testing::WithParamInterface<PrimitiveCase> {};

TEST_P(PrimitiveRayTest, MeetsTheSurfaceWhereItIs) {
    const PrimitiveCase& c = GetParam();
    SceneObject& o = Create(c.name);
    // Away from the origin, so that a hit reported relative to the shape would not pass.
    o.GetTransform().SetPosition({3, 0, -2});
    o.GetTransform().SetRotation(math::Euler(c.rotation));
    switch (c.kind) {
        case PrimitiveCase::Sphere: o.AddComponent<SphereShape>().SetRadius(1); break;
        case PrimitiveCase::Box: o.AddComponent<BoxShape>().SetSize({2, 2, 2}); break;
        case PrimitiveCase::CapsuleX:
        case PrimitiveCase::CapsuleY: {
            auto& capsule = o.AddComponent<CapsuleShape>();
            capsule.SetRadius(0.5f);
            // The height includes both round ends: with radius 0.5 the straight part runs from -1
            // to 1 along the axis.
            capsule.SetHeight(3);
            capsule.SetAxis(c.kind == PrimitiveCase::CapsuleX ? CapsuleAxis::X : CapsuleAxis::Y);
            break;
        }
    }
    const Vector3 at{3 + c.x, 0, -2 + c.z};
    RayHit hit;
    ASSERT_TRUE(Physics::RayCast(at + Vector3(0, 20, 0), {0, -1, 0}, hit));
    const Vector3 expected = Vector3(3, 0, -2) + c.point;
    EXPECT_NEAR(hit.point.x, expected.x, 1e-5f);
    EXPECT_NEAR(hit.point.y, expected.y, 1e-5f);
    EXPECT_NEAR(hit.point.z, expected.z, 1e-5f);
    // The ray starts at y = 20 and goes straight down, so the distance is 20 less the height of
    // the surface.
    EXPECT_NEAR(hit.distance, 20 - expected.y, 1e-5f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-5f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-5f);
    EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-5f);
    // A ray that starts inside the shape does not meet it.
    EXPECT_FALSE(Physics::RayCast(Vector3(3, 0, -2), {0, -1, 0}, hit));
}

// The heights follow from the shapes. Sphere: sqrt(1 - 0.09 - 0.04) = 0.9327379. Box on its edge:
// half diagonal 1.4142136 less 0.3 = 1.1142136. Capsule side: sqrt(0.25 - 0.09) = 0.4, and
// dividing by the radius gives the normal (0, 0.8, 0.6). Capsule end: the cap's centre at 1 plus
// sqrt(0.25 - 0.04) = 1.4582576.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveRayTest,
    ::testing::Values(
        PrimitiveCase{"sphere", PrimitiveCase::Sphere, {0, 0, 0}, 0.3f, 0.2f, {0.3f, 0.9327379f, 0.2f}, {0.3f, 0.9327379f, 0.2f}},
        PrimitiveCase{"boxTurnedAboutY", PrimitiveCase::Box, {0, 30, 0}, 0.5f, 0.5f, {0.5f, 1, 0.5f}, {0, 1, 0}},
        PrimitiveCase{"boxOnItsEdge", PrimitiveCase::Box, {0, 0, 45}, 0.3f, 0, {0.3f, 1.1142136f, 0}, {0.7071068f, 0.7071068f, 0}},
        PrimitiveCase{"capsuleSide", PrimitiveCase::CapsuleX, {0, 0, 0}, 0.4f, 0.3f, {0.4f, 0.4f, 0.3f}, {0, 0.8f, 0.6f}},
        PrimitiveCase{"capsuleEnd", PrimitiveCase::CapsuleY, {0, 0, 0}, 0.2f, 0, {0.2f, 1.4582576f, 0}, {0.4f, 0.9165151f, 0}}),
    CaseName());

TEST_F(PhysicsQueriesTest, RayCastPassesOverTheIgnoredObjectAndWhatIsBelowIt) {
    StaticBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    BoxShape& piece = StaticBox("Piece", {0, 1, 0}, {1, 2, 1});
    auto& cap = Create("Cap", &piece.Owner()).AddComponent<SphereShape>();
    // The piece stands at y = 1 and ends at 2. The offset puts the cap's centre at 2.5, so the ray
    // from above meets the cap first.
    cap.SetCenter({0, 1.5f, 0});
    RayHit hit;
    ASSERT_TRUE(Physics::RayCast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.shape.Get(), &cap);
    // Only the piece is named, yet its child the cap is passed over as well, and the ray reaches
    // the ground's top at y = 0.
    ASSERT_TRUE(Physics::RayCast({0, 5, 0}, {0, -1, 0}, hit, k_Unlimited, k_DefaultQueryLayers, TriggerHits::Include,
                                 &piece.Owner()));
    EXPECT_EQ(hit.shape->Owner().name, "Ground");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
}

TEST_F(PhysicsQueriesTest, RayCastParallelAnswersEachRayAsRayCastWould) {
    StaticBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    BoxShape& piece = StaticBox("Piece", {0, 1, 0}, {1, 2, 1});
    auto& hill = Create("Hill").AddComponent<SphereShape>();
    hill.SetRadius(1.5f);
    hill.GetTransform().SetPosition({2, 0, 0});
    auto& trunk = Create("Log").AddComponent<CapsuleShape>();
    trunk.SetAxis(CapsuleAxis::Z);
    trunk.SetHeight(4);
    trunk.GetTransform().SetPosition({-2, 0.4f, 0});
    // In order, the rays come down over the piece, the hill, the log, the bare ground, and x = 20,
    // where the ground has long ended at 5.
    const std::array<Vector3, 5> origins{{{0.2f, 5, 0.2f}, {2.5f, 5, 0.3f}, {-2.1f, 5, 1}, {4, 5, 4}, {20, 5, 0}}};
    // The second round ignores the piece, so the first ray goes on to the ground; the number of
    // hits stays the same.
    for (const SceneObject* ignored : std::array<const SceneObject*, 2>{nullptr, &piece.Owner()}) {
        std::array<RayHit, 5> hits;
        std::array<bool, 5> found{};
        const int count = Physics::RayCastParallel(origins, {0, -1, 0}, hits, found, k_Unlimited, k_DefaultQueryLayers,
                                                   TriggerHits::Include, ignored);
        int expected = 0;
        for (size_t i = 0; i < origins.size(); ++i) {
            RayHit alone;
            const bool hit = Physics::RayCast(origins[i], {0, -1, 0}, alone, k_Unlimited, k_DefaultQueryLayers,
                                              TriggerHits::Include, ignored);
            expected += hit;
            ASSERT_EQ(found[i], hit) << i;
            // For a miss only the found flag is compared, not the contents of the hit.
            if (!hit) continue;
            EXPECT_EQ(hits[i].shape.Get(), alone.shape.Get()) << i;
            // Compared exactly, without tolerance: both ways of asking must give the same numbers.
            EXPECT_EQ(hits[i].point, alone.point) << i;
            EXPECT_EQ(hits[i].normal, alone.normal) << i;
        }
        EXPECT_EQ(count, expected);
        // A fixed number besides the comparison, since two calls that both missed would also
        // agree.
        EXPECT_EQ(count, 4);  // the last ray comes down beside the ground
    }
}

TEST_F(PhysicsQueriesTest, OverlapSphereNeverWritesPastTheBuffer) {
    for (int i = 0; i < 100; ++i)
        Create("Pebble" + std::to_string(i)).AddComponent<SphereShape>().SetRadius(0.1f);
    std::array<CollisionShape*, 70> slots{};
    // Only the first 64 of the 70 slots are handed over, though 100 pebbles overlap. The count
    // returned is the number written, and the six slots behind must stay null.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f, std::span(slots).first(64)), 64);
    for (size_t i = 0; i < 64; ++i) EXPECT_NE(slots[i], nullptr);
    for (size_t i = 64; i < slots.size(); ++i) EXPECT_EQ(slots[i], nullptr);

    std::array<CollisionShape*, 128> large{};
    // With room to spare, the full number comes back.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f, large), 100);
    EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 1.0f, large), 0);
}

TEST_F(PhysicsQueriesTest, OverlapSphereTestsEachShapeExactly) {
    StaticBox("Box", {3, 0, 0}, {2, 2, 2});  // nearest face at x = 2
    SceneObject& capsule = Create("Capsule");
    capsule.GetTransform().SetPosition({0, 0, 3});
    capsule.AddComponent<CapsuleShape>().SetAxis(CapsuleAxis::Z);  // reaches z = 2
    std::array<CollisionShape*, 4> found{};
    // Both shapes begin 2 units from the origin, along different axes, so 1.9 falls short of both
    // and 2.05 reaches both.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.9f, found), 0);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.05f, found), 2);
}

TEST_F(PhysicsQueriesTest, ClosestPointOfEachShape) {
    BoxShape& box = StaticBox("Box", {0, 0, 0}, {2, 2, 2});
    // Each coordinate is limited to the box's range of -1 to 1: x = 5 becomes 1, while 0.5 and 0
    // stay.
    EXPECT_EQ(box.ClosestPoint({5, 0.5f, 0}), Vector3(1, 0.5f, 0));
    EXPECT_EQ(box.ClosestPoint({0.5f, 0, 0}), Vector3(0.5f, 0, 0));  // inside: the point itself
    auto& sphere = Create("Sphere").AddComponent<SphereShape>();
    sphere.SetRadius(2);
    EXPECT_EQ(sphere.ClosestPoint({0, 10, 0}), Vector3(0, 2, 0));
    auto& capsule = Create("Capsule").AddComponent<CapsuleShape>();  // y from -1 to 1
    // The nearest point on the axis is (0, 0.25, 0); from there the surface lies one radius, 0.5,
    // towards the query point.
    const Vector3 p = capsule.ClosestPoint({3, 0.25f, 0});
    EXPECT_NEAR(p.x, 0.5f, 1e-5f);
    EXPECT_NEAR(p.y, 0.25f, 1e-5f);
}

}  // namespace
}  // namespace hb::test
