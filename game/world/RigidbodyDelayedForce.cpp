/*
 * Gives every physics body found on or below its object the same starting velocity and spin, once,
 * in OnStart.
 */
#include "game/world/RigidbodyDelayedForce.h"

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/PhysicsBody.h"

namespace hb {

HB_REGISTER(RigidbodyDelayedForce) {
    type.Base<Component>();
    type.Field("forceToAdd", &RigidbodyDelayedForce::forceToAdd);
}

void RigidbodyDelayedForce::OnStart() {
    const Vector3 spin = GetTransform().Right() * -45.0f;
    for (PhysicsBody* body : Owner().GetComponentsInChildren<PhysicsBody>()) {
        // Set before the spin, whose speed of 45 needs this limit.
        body->SetMaxAngularVelocity(45);
        body->SetAngularVelocity(spin);
        body->SetVelocity(forceToAdd);
    }
}

}  // namespace hb
