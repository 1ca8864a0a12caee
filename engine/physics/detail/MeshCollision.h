#pragma once
// The Bullet form of a MeshShape: the scaled triangles it was built from and the index
// of each in the component's own list (invalid triangles are left out of the build).
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/base/Math.h"

namespace hb::physics_detail {

// Filled in place: Bullet's mesh keeps pointers into its own arrays, so it never moves.
struct MeshData {
    MeshData(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, Vector3 scale);
    btTriangleMesh mesh{true, false};
    std::vector<int> sourceTriangle;
};

class MeshCollision final : private MeshData, public btBvhTriangleMeshShape {
public:
    MeshCollision(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, Vector3 scale);
    [[nodiscard]] int SourceTriangle(int bulletTriangle) const noexcept {
        return bulletTriangle >= 0 && bulletTriangle < static_cast<int>(sourceTriangle.size())
                   ? sourceTriangle[static_cast<size_t>(bulletTriangle)]
                   : -1;
    }
    [[nodiscard]] int BuiltTriangleCount() const noexcept { return static_cast<int>(sourceTriangle.size()); }
};

}  // namespace hb::physics_detail
