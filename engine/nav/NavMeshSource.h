#pragma once
// Marks the collision shapes of an object (box and mesh shapes, on the object and, unless
// switched off, on its children) as geometry of the scene's navigation mesh, with one area
// type. Tops that are flat enough become walkable; sides and undersides block. The mesh
// is built once, when the scene loads, from the sources active then.
#include <vector>

#include "engine/base/Component.h"
#include "engine/nav/NavTypes.h"

namespace hb {

class NavMeshSource final : public Component {
public:
    NavArea area = NavArea::Walkable;
    bool includeChildren = true;

    // Appends the world-space triangles of the marked shapes (three corners each).
    void CollectTriangles(std::vector<Vector3>& corners) const;
};

}  // namespace hb
