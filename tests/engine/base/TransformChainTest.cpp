// World values of a transform deep in a hierarchy, each level moved, turned about its own
// axis and scaled unevenly, against the product of the levels' matrices.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// One level's local placement, with the turn given as Euler angles in degrees.
struct ChainLevel {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

constexpr ChainLevel k_Levels[] = {
    {{3, -1, 2}, {0, 40, 0}, {2, 2, 2}},
    {{-0.5f, 4, 1}, {25, 0, -10}, {1, 3, 0.5f}},
    {{1, 1, -2}, {-60, 15, 80}, {0.25f, 1.5f, 2}},
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

class TransformChainTest : public EngineFixture {
protected:
    // Builds the chain from the root down, each object a child of the one before, and multiplies
    // up the expected matrix and rotation alongside, so the tests compare the engine with plain
    // GLM arithmetic.
    TransformChainTest() {
        SceneObject* parent = nullptr;
        for (const ChainLevel& level : k_Levels) {
            SceneObject& object = Create("level", parent);
            Transform& t = object.GetTransform();
            t.SetLocalPosition(level.position);
            t.SetLocalEulerAngles(level.euler);
            t.SetLocalScale(level.scale);
            // Each level goes on the right, so a point of the leaf is scaled, turned and moved by
            // the leaf's own level first and by the root's last. At the root level (1, 0, 0)
            // becomes (2, 0, 0), turns 40 degrees about y and then moves by (3, -1, 2).
            m_Matrix = m_Matrix * glm::translate(Matrix4(1.0f), level.position) * glm::mat4_cast(math::Euler(level.euler)) *
                       glm::scale(Matrix4(1.0f), level.scale);
            // Kept apart from the matrix, because uneven scales mixed with turns shear it and no
            // pure rotation can be read straight from it.
            m_Rotation = m_Rotation * math::Euler(level.euler);
            parent = &object;
        }
        m_Leaf = &parent->GetTransform();
    }

    Transform* m_Leaf = nullptr;
    Matrix4 m_Matrix{1.0f};
    Quaternion m_Rotation{1, 0, 0, 0};
};

TEST_F(TransformChainTest, WorldValuesAgreeWithTheProductOfTheLevelsMatrices) {
    const Transform& leaf = *m_Leaf;
    const Matrix4 world = leaf.LocalToWorld();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(world[c][r], m_Matrix[c][r], 1e-4f) << "column " << c << ", row " << r;
    ExpectNear(leaf.Position(), Vector3(m_Matrix[3]));
    for (const Vector3 v : {Vector3{0, 0, 0}, Vector3{1, -2, 0.5f}, Vector3{-3, 4, 7}}) {
        SCOPED_TRACE(testing::Message() << "v = (" << v.x << ", " << v.y << ", " << v.z << ")");
        ExpectNear(leaf.TransformPoint(v), Vector3(m_Matrix * Vector4(v, 1)));
        // The fourth component 0 leaves out the translation. The direction below leaves out the
        // scales too, so it keeps the vector's length.
        ExpectNear(leaf.TransformVector(v), Vector3(m_Matrix * Vector4(v, 0)));
        ExpectNear(leaf.TransformDirection(v), m_Rotation * v);
        ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint(v)), v);
        ExpectNear(leaf.InverseTransformDirection(leaf.TransformDirection(v)), v);
    }
    // A quaternion and its negation are the same rotation, so the dot product may come out as 1 or
    // -1.
    EXPECT_NEAR(std::abs(glm::dot(leaf.Rotation(), m_Rotation)), 1.0f, 1e-5f);
}

TEST_F(TransformChainTest, WorldPlacementSetUnderTheChainReadsBack) {
    Transform& leaf = *m_Leaf;
    const Vector3 target{-7, 2.5f, 11};
    const Quaternion facing = math::Euler({10, -135, 30});
    leaf.SetPositionAndRotation(target, facing);
    ExpectNear(leaf.Position(), target);
    EXPECT_NEAR(std::abs(glm::dot(leaf.Rotation(), facing)), 1.0f, 1e-5f);
    ExpectNear(leaf.Forward(), facing * math::kForward);
}

}  // namespace
}  // namespace hb::test
