/*
 * Finds the scene object behind a hit or collision through its shape reference, giving null once
 * that shape is gone.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/base/SceneObject.h"
#include "engine/physics/CollisionShape.h"

namespace hb {

SceneObject* RayHit::Object() const {
    CollisionShape* s = shape.Get();
    return s ? &s->Owner() : nullptr;
}

SceneObject* Collision::Object() const {
    CollisionShape* s = shape.Get();
    return s ? &s->Owner() : nullptr;
}

}  // namespace hb
