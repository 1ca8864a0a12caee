/*
 * Keeps a triangle mesh as plain index, vertex and colour lists and turns it into a Bullet
 * collision shape on demand. Index lists are taken as they come, so each reader checks a triangle
 * before using it and the Bullet copy leaves bad ones out. Because of that, Bullet's triangle
 * numbers can differ from the mesh's own, and a table kept beside the Bullet mesh leads back to
 * them.
 */
#include "engine/physics/MeshShape.h"

#include <limits>

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/MeshCollision.h"

namespace hb {

HB_REGISTER(MeshShape) {
    type.Base<CollisionShape>();
    type.Field("vertices", &MeshShape::vertices);
    type.Field("triangles", &MeshShape::triangles);
    type.Field("colors", &MeshShape::colors);
}

// The lists are taken by value and moved in, so a caller that moves its own vectors in pays for no
// copy. The change is announced once all three lists are in place, never for a half-replaced mesh.
void MeshShape::SetMesh(std::vector<Vector3> meshVertices, std::vector<int> meshTriangles, std::vector<Color> meshColors) {
    vertices = std::move(meshVertices);
    triangles = std::move(meshTriangles);
    colors = std::move(meshColors);
    Changed();
}

namespace {

// The vertex index of a triangle's corner, widened before the multiplication.
int CornerIndex(const std::vector<int>& triangles, int triangle, int corner) {
    return triangles[static_cast<size_t>(triangle) * 3 + static_cast<size_t>(corner)];
}

}  // namespace

bool MeshShape::IsValidTriangle(int triangle) const noexcept {
    if (triangle < 0 || triangle >= TriangleCount()) return false;
    const int count = static_cast<int>(vertices.size());
    for (int k = 0; k < 3; ++k) {
        const int index = CornerIndex(triangles, triangle, k);
        if (index < 0 || index >= count) return false;
    }
    return true;
}

std::array<Vector3, 3> MeshShape::WorldCorners(int triangle) const {
    std::array<Vector3, 3> out{};
    // An invalid triangle gives three zero corners, which look like real points at the world
    // origin, so callers check validity first.
    if (!IsValidTriangle(triangle)) return out;
    const Matrix4 m = GetTransform().LocalToWorld();
    for (int k = 0; k < 3; ++k)
        out[static_cast<size_t>(k)] =
            Vector3(m * Vector4(vertices[static_cast<size_t>(CornerIndex(triangles, triangle, k))], 1.0f));
    return out;
}

std::array<Color, 3> MeshShape::CornerColors(int triangle) const {
    std::array<Color, 3> out{Color::White(), Color::White(), Color::White()};
    if (!IsValidTriangle(triangle)) return out;
    for (int k = 0; k < 3; ++k) out[static_cast<size_t>(k)] = VertexColor(CornerIndex(triangles, triangle, k));
    return out;
}

// Falls back to white for each vertex on its own, so a colour list shorter than the vertex list is
// fine.
Color MeshShape::VertexColor(int vertex) const noexcept {
    return vertex >= 0 && vertex < static_cast<int>(colors.size()) ? colors[static_cast<size_t>(vertex)] : Color::White();
}

// Tries every valid triangle and keeps the smallest squared distance. The answer lies on the
// surface even for a point enclosed by the mesh, and is `point` itself when no triangle is valid.
Vector3 MeshShape::ClosestPoint(Vector3 point) const {
    Vector3 best = point;
    float bestSq = std::numeric_limits<float>::infinity();
    for (int t = 0; t < TriangleCount(); ++t) {
        if (!IsValidTriangle(t)) continue;
        const auto c = WorldCorners(t);
        const Vector3 q = physics_detail::ClosestPointOnTriangle(point, c[0], c[1], c[2]);
        const float sq = glm::dot(q - point, q - point);
        if (sq < bestSq) {
            bestSq = sq;
            best = q;
        }
    }
    return best;
}

std::unique_ptr<btCollisionShape> MeshShape::BuildShape(Vector3 worldScale) const {
    // One valid triangle is enough to build. With none the result is null, so no tree is ever
    // built over an empty mesh.
    bool any = false;
    for (int t = 0; t < TriangleCount() && !any; ++t) any = IsValidTriangle(t);
    if (!any) return nullptr;
    return std::make_unique<physics_detail::MeshCollision>(vertices, triangles, worldScale);
}

namespace physics_detail {

MeshData::MeshData(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, Vector3 scale) {
    const int count = static_cast<int>(vertices.size());
    // Indices left over after the last full triple are dropped: with 7 indices, t takes 0 and 3
    // and the seventh is not read.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
        mesh.addTriangle(ToBt(vertices[static_cast<size_t>(i0)] * scale), ToBt(vertices[static_cast<size_t>(i1)] * scale),
                         ToBt(vertices[static_cast<size_t>(i2)] * scale), false);
        // Pushed once per triangle added, so the position here equals Bullet's triangle number. If
        // triangle 1 of 0, 1, 2 is invalid, the list is {0, 2} and Bullet's triangle 1 leads back
        // to 2.
        sourceTriangle.push_back(static_cast<int>(t / 3));
    }
}

// MeshData must stay the first base: bases are built in order, and the Bullet shape builds its
// tree from `mesh` in its constructor, so the triangles have to be there already.
MeshCollision::MeshCollision(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, Vector3 scale)
    : MeshData(vertices, triangles, scale), btBvhTriangleMeshShape(&mesh, true) {}

}  // namespace physics_detail

}  // namespace hb
