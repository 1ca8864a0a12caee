/*
 * Takes a random point from the mesh in local space and carries it through the object's transform,
 * so the area follows the object when it is moved, turned or scaled.
 */
#include "game/battle/nodes/AreaMeshCreator.h"

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(AreaMeshCreator) {
    type.Base<Component>();
    type.Field("meshObject", &AreaMeshCreator::meshObject);
    type.Field("outSidePointsParent", &AreaMeshCreator::outSidePointsParent);
}

Vector3 AreaMeshCreator::GetRandomPointInside() const { return GetTransform().TransformPoint(meshObject.RandomPointInMesh()); }

}  // namespace hb
