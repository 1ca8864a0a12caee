#pragma once
// A node's target area: authored triangles in this object's local space. Agents aim at a
// uniformly random point of it, so a crowd spreads out instead of walking single file.
#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "game/battle/nodes/MeshObject.h"

namespace hb {

class SceneObject;

class AreaMeshCreator : public Component {
public:
    MeshObject meshObject;
    // Outline points the area was authored from; not used while playing.
    Ref<SceneObject> outSidePointsParent;

    // In world space: this object's position, rotation and scale applied.
    [[nodiscard]] Vector3 GetRandomPointInside() const;
};

}  // namespace hb
