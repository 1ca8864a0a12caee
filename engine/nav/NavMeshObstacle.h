#pragma once
// A run-time obstacle that carves the scene's navigation mesh (towers carry one): an
// upright cylinder, or a box turned about y only. Enabled, it asks the tile cache to carve
// its shape; disabled or destroyed, to give the mesh back. Requests wait in a queue while
// the cache is busy and the tiles are rebuilt over the next steps. The shape is read from
// the Transform when the request goes out; to move a carved obstacle, switch it off and on.
#include <cstdint>
#include <vector>

#include "engine/base/Component.h"
#include "engine/nav/NavMeshWorld.h"

namespace hb {

enum class NavObstacleShape : uint8_t { Box, Cylinder };

class NavMeshObstacle final : public Component {
public:
    NavObstacleShape shape = NavObstacleShape::Box;
    // Both in the object's own space, scaled with it; the cylinder's size.x is its
    // diameter and size.y its height.
    Vector3 center{0};
    Vector3 size{1};

    // Carved into the mesh now (the tile cache took the request).
    [[nodiscard]] bool IsCarving() const noexcept { return !m_Refs.empty(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct NavMeshWorld::Impl;
    NavMeshWorld* m_World = nullptr;
    // The tile cache's obstacle references, one per piece (long boxes are cut up).
    std::vector<uint32_t> m_Refs;
};

}  // namespace hb
