/*
 * Checks shape meshes by measuring them: a shape is tessellated into a fixed rectangle, in some
 * tests clipped to a fill, and then its area, bounds or sample points are compared. The mesh holds
 * a flat list of points, three to a triangle, and one shade per triangle. Clipping changes the
 * mesh in place, so each clipped case starts from a fresh one.
 */
#include <gtest/gtest.h>

#include "engine/ui/VectorShape.h"
#include "tests/support/CaseName.h"

namespace hb {
namespace {

const Rect k_Rect{100, 50, 200, 100};
constexpr float k_BoxArea = 200 * 100;

ShapeMesh Shape(SpriteShape shape, float rotation = 0) {
    ShapeParameters p;
    p.shape = shape;
    p.rotation = rotation;
    p.cornerRadius = 20;
    return TessellateShape(p, k_Rect);
}

TEST(VectorShape, EveryShapeStaysInsideItsRectangle) {
    // Relies on Cross being the last enumerator; a shape added after it would not be visited.
    for (int s = 0; s <= static_cast<int>(SpriteShape::Cross); ++s) {
        SCOPED_TRACE(s);
        ShapeMesh mesh = Shape(static_cast<SpriteShape>(s));
        ASSERT_GT(mesh.TriangleCount(), 0);
        EXPECT_EQ(mesh.shades.size(), static_cast<size_t>(mesh.TriangleCount()));
        for (Vector2 p : mesh.triangles) {
            EXPECT_GE(p.x, k_Rect.x - 0.01f);
            EXPECT_LE(p.x, k_Rect.x + k_Rect.width + 0.01f);
            EXPECT_GE(p.y, k_Rect.y - 0.01f);
            EXPECT_LE(p.y, k_Rect.y + k_Rect.height + 0.01f);
        }
    }
}

TEST(VectorShape, AreasMatchTheirGeometry) {
    EXPECT_NEAR(Shape(SpriteShape::Box).Area(), k_BoxArea, 0.5f);
    // The circle fills the rectangle as an ellipse with half axes 100 and 50, about 15708. The
    // tolerance of 200 leaves room for straight edges that cut the curve.
    EXPECT_NEAR(Shape(SpriteShape::Circle).Area(), math::kPi * 100 * 50, k_BoxArea * 0.01f);
    EXPECT_NEAR(Shape(SpriteShape::Diamond).Area(), k_BoxArea / 2, 0.5f);
    EXPECT_LT(Shape(SpriteShape::RoundedBox).Area(), k_BoxArea);
    EXPECT_LT(Shape(SpriteShape::Star).Area(), Shape(SpriteShape::Circle).Area());
    EXPECT_NEAR(Shape(SpriteShape::Star, 37).Area(), Shape(SpriteShape::Star).Area(), 1.0f) << "turning keeps area";
}

struct FillCase {
    const char* name;
    FillMethod method;
    // Picks where the fill starts, and its meaning depends on the method: 0 is the left for
    // Horizontal and the bottom for Vertical.
    int origin;
    float amount;
    Vector2 inside;   // a point the fill covers
    Vector2 outside;  // a point it leaves out
};

// Tests p against the three edges of each triangle. If no two edges disagree on the side, p is
// inside, whichever way the triangle winds, and a point on an edge counts as inside.
bool Covers(const ShapeMesh& mesh, Vector2 p) {
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        Vector2 a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        auto side = [](Vector2 u, Vector2 v, Vector2 w) { return (v.x - u.x) * (w.y - u.y) - (w.x - u.x) * (v.y - u.y); };
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

// GoogleTest prints a parameter through this instead of as raw bytes. It has to sit in the
// namespace of FillCase to be found.
std::ostream& operator<<(std::ostream& out, const FillCase& c) { return out << c.name; }

class VectorShapeFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(VectorShapeFill, KeepsTheSelectedPartOfTheArea) {
    const FillCase& c = GetParam();
    ShapeMesh mesh = Shape(SpriteShape::Box);
    ClipToFill(mesh, k_Rect, c.method, c.amount, c.origin);
    // The tolerance is 20 out of 20000. The radial cases use whole quarters, and the centre splits
    // the box into four equal quarters, so amount times area holds for them too.
    EXPECT_NEAR(mesh.Area(), k_BoxArea * c.amount, k_BoxArea * 0.001f);
    EXPECT_TRUE(Covers(mesh, c.inside));
    EXPECT_FALSE(Covers(mesh, c.outside));
}

// The rect runs x 100..300, y 50..150, centre (200, 100).
INSTANTIATE_TEST_SUITE_P(
    Methods, VectorShapeFill,
    ::testing::Values(FillCase{"HorizontalFromTheLeft", FillMethod::Horizontal, 0, 0.25f, {110, 100}, {200, 100}},
                      FillCase{"HorizontalFromTheRight", FillMethod::Horizontal, 1, 0.25f, {290, 100}, {200, 100}},
                      FillCase{"VerticalFromTheBottom", FillMethod::Vertical, 0, 0.5f, {200, 60}, {200, 140}},
                      FillCase{"VerticalFromTheTop", FillMethod::Vertical, 1, 0.3f, {200, 145}, {200, 60}},
                      // Clockwise from the top: a quarter covers the upper right.
                      FillCase{"RadialQuarterFromTheTop", FillMethod::Radial360, 0, 0.25f, {250, 140}, {150, 140}},
                      FillCase{"RadialQuarterFromTheRight", FillMethod::Radial360, 1, 0.25f, {150, 140}, {250, 140}},
                      FillCase{"RadialThreeQuartersFromTheTop", FillMethod::Radial360, 0, 0.75f, {150, 60}, {150, 140}}),
    test::CaseName());

TEST(VectorShape, EmptyFillCoversNothing) {
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        SCOPED_TRACE(static_cast<int>(method));
        ShapeMesh mesh = Shape(SpriteShape::Circle);
        ClipToFill(mesh, k_Rect, method, 0.0f, 0);
        EXPECT_NEAR(mesh.Area(), 0, 1e-3f);
    }
}

TEST(VectorShape, FullOrUnfilledShapesAreUntouched) {
    ShapeMesh mesh = Shape(SpriteShape::Star);
    float area = mesh.Area();
    ClipToFill(mesh, k_Rect, FillMethod::Radial360, 1.0f, 0);
    // None switches filling off, so the amount of 0.1 must not matter.
    ClipToFill(mesh, k_Rect, FillMethod::None, 0.1f, 0);
    EXPECT_FLOAT_EQ(mesh.Area(), area);
    EXPECT_FALSE(mesh.outlines.empty());
}

}  // namespace
}  // namespace hb
