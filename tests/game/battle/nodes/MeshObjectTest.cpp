// Target areas: Heron's formula without NaNs, triangles picked by area, points that never
// leave their triangle.
#include "game/battle/nodes/MeshObject.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Errors.h"
#include "engine/base/Random.h"

namespace hb::test {
namespace {

TEST(TriangleTest, HeronsFormulaGivesTheAreaOfARightTriangle) {
    EXPECT_NEAR(Triangle(Vector3{0, 0, 0}, Vector3{3, 0, 0}, Vector3{0, 0, 4}).area, 6.0f, 1e-5f);
}

TEST(TriangleTest, ADegenerateSliverHasNoAreaRatherThanNaN) {
    // Collinear points for which rounding makes the product under the root negative.
    const float t = 0.017f;
    const Triangle sliver(Vector3{0, 0, 0}, Vector3{t, 0, 0.1f * t}, Vector3{3 * t, 0, 0.3f * t});
    EXPECT_FALSE(std::isnan(sliver.area));
    EXPECT_EQ(sliver.area, 0.0f);
}

TEST(MeshObjectTest, PointsStayInsideTheirTriangle) {
    MeshObject mesh;
    mesh.triangles = {Triangle(Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 0, 1})};
    mesh.completeArea = mesh.SumOfAreas();
    Random::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        const Vector3 p = mesh.RandomPointInMesh();
        ASSERT_GE(p.x, -1e-6f);
        ASSERT_GE(p.z, -1e-6f);
        ASSERT_LE(p.x + p.z, 1.0f + 1e-5f);
    }
}

TEST(MeshObjectTest, LargerTrianglesArePickedInProportionToTheirArea) {
    MeshObject mesh;
    // A unit triangle near the origin and one three times as large far away.
    mesh.triangles = {Triangle(Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 0, 1}),
                      Triangle(Vector3{10, 0, 0}, Vector3{13, 0, 0}, Vector3{10, 0, 1})};
    mesh.completeArea = mesh.SumOfAreas();
    int inLarge = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) inLarge += mesh.RandomPointInMesh().x >= 10;
    EXPECT_NEAR(inLarge / double(draws), 0.75, 0.03);
}

TEST(MeshObjectTest, AMeshWithoutAreaFailsWithTheWeightedSelectionsError) {
    MeshObject empty;
    try {
        (void)empty.RandomPointInMesh();
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "WeightSum should be a positive value");
    }
}

}  // namespace
}  // namespace hb::test
