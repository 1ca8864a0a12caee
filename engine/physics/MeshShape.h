#pragma once
// A triangle mesh in the object's own space, with a colour per vertex that ground
// effects read back from ray hits. Three indices per triangle; `colors` may be empty
// (white) or hold one colour per vertex. Meant for scenery and kinematic bodies.
#include <array>
#include <vector>

#include "engine/physics/CollisionShape.h"

namespace hb {

class MeshShape final : public CollisionShape {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Color> colors;

    void SetMesh(std::vector<Vector3> meshVertices, std::vector<int> meshTriangles, std::vector<Color> meshColors = {});
    [[nodiscard]] bool HasMesh() const noexcept { return TriangleCount() > 0; }
    [[nodiscard]] int TriangleCount() const noexcept { return static_cast<int>(triangles.size() / 3); }
    // A triangle whose indices are all inside the vertex list.
    [[nodiscard]] bool IsValidTriangle(int triangle) const noexcept;
    [[nodiscard]] std::array<Vector3, 3> WorldCorners(int triangle) const;
    [[nodiscard]] std::array<Color, 3> CornerColors(int triangle) const;
    [[nodiscard]] Color VertexColor(int vertex) const noexcept;

    [[nodiscard]] Vector3 ClosestPoint(Vector3 point) const override;
    [[nodiscard]] std::unique_ptr<btCollisionShape> BuildShape(Vector3 worldScale) const override;
};

}  // namespace hb
