#pragma once
// The triangles of a node's target area and their total area, authored with the scene.
#include <vector>

#include "game/battle/nodes/Triangle.h"

namespace hb {

struct MeshObject {
    std::vector<Triangle> triangles;
    float completeArea = 0;  // the sum of the triangles' areas

    // Uniform over the whole area, in local space. Without area (no triangles) the
    // weighted selection fails with "WeightSum should be a positive value".
    [[nodiscard]] Vector3 RandomPointInMesh() const;
    // Sum of the triangles' own areas, for authoring tools and checks.
    [[nodiscard]] float SumOfAreas() const;
};

}  // namespace hb
