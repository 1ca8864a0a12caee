/*
 * Checks the geometry of the built-in shapes triangle by triangle. One parameterized test compares
 * the bounds with the expected size, then tests indices, flat normals, winding and, for solid
 * shapes, that faces point outward. Flat shapes cannot be judged by their centre, so a separate
 * test fixes their side.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/PrimitiveMesh.h"
#include "tests/support/CaseName.h"

namespace hb {
namespace {

struct ShapeCase {
    const char* name;
    PrimitiveShape shape;
    Vector3 size;
};

// GoogleTest prints parameters with this operator, so a failure names the shape instead of dumping
// the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ShapeCase& c) { return out << c.name; }

class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshTest, HasItsDocumentedSizeAndOutwardFaces) {
    const MeshData& mesh = PrimitiveMeshData(GetParam().shape);
    // An empty mesh would skip the triangle loop and check nothing there.
    ASSERT_GT(mesh.TriangleCount(), 0);
    Vector3 size = mesh.bounds.Size();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(size[axis], GetParam().size[axis], 1e-4f) << "axis " << axis;
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        // The largest of the three indices is checked first, because the next lines use them to
        // read the vertices.
        ASSERT_LT(*std::max_element(mesh.indices.begin() + i, mesh.indices.begin() + i + 3), mesh.vertices.size());
        const auto &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                   &c = mesh.vertices[mesh.indices[i + 2]];
        ASSERT_EQ(a.normal, b.normal) << "one normal per face";
        ASSERT_EQ(a.normal, c.normal) << "one normal per face";
        // The cross product of two edges follows the order of the corners. Asking for a dot
        // product above 0 also catches triangles without area, whose cross product is zero.
        Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::dot(n, a.normal), 0) << "winding agrees with the normal, triangle " << i / 3;
        Vector3 centroid = (a.position + b.position + c.position) / 3.0f;
        // Every closed shape is convex around its centre; flat ones face their one side.
        if (size.x > 0 && size.y > 0 && size.z > 0) {
            // On the unit box, a triangle of the +x side has its centroid 0.5 from the centre
            // along its normal, giving 0.5; a face turned inward would give a negative value.
            ASSERT_GT(glm::dot(centroid - mesh.bounds.center, a.normal), 0) << "faces outward, triangle " << i / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllShapes, PrimitiveMeshTest,
                         ::testing::Values(ShapeCase{"Box", PrimitiveShape::Box, {1, 1, 1}},
                                           ShapeCase{"Sphere", PrimitiveShape::Sphere, {1, 1, 1}},
                                           ShapeCase{"Cylinder", PrimitiveShape::Cylinder, {1, 2, 1}},
                                           ShapeCase{"Capsule", PrimitiveShape::Capsule, {1, 2, 1}},
                                           ShapeCase{"Plane", PrimitiveShape::Plane, {10, 0, 10}},
                                           ShapeCase{"Quad", PrimitiveShape::Quad, {1, 1, 0}}),
                         test::CaseName());

// In a flat shape, the line from the centre to a centroid lies in the surface, so its dot product
// with the normal is 0 and says nothing about the side. The first vertex's normal is read instead.
TEST(PrimitiveMesh, FlatShapesFaceTheirDocumentedSide) {
    EXPECT_EQ(PrimitiveMeshData(PrimitiveShape::Plane).vertices[0].normal, (Vector3{0, 1, 0}));
    EXPECT_EQ(PrimitiveMeshData(PrimitiveShape::Quad).vertices[0].normal, (Vector3{0, 0, -1}));
}

}  // namespace
}  // namespace hb
