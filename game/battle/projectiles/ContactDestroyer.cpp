/*
 * Latches a collision in a flag and pools the object at its next physics step or frame, whichever
 * comes first; falling below the height is checked in the frame step alone.
 */
#include "game/battle/projectiles/ContactDestroyer.h"

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/CollisionShape.h"
#include "game/core/Poolable.h"

namespace hb {

HB_REGISTER(ContactDestroyer) {
    type.Base<Component>();
    type.Field("yDestroyPoint", &ContactDestroyer::yDestroyPoint);
}

void ContactDestroyer::OnCreate() { m_AttachedCollider = GetComponent<CollisionShape>(); }

void ContactDestroyer::OnEnable() { m_Pending = false; }

void ContactDestroyer::OnCollided(const Collision& /*collision*/) { m_Pending = true; }

void ContactDestroyer::OnPhysicsStep() {
    if (m_Pending) ReturnToPool();
}

void ContactDestroyer::OnFrame() {
    if (m_Pending || GetTransform().Position().y < yDestroyPoint) ReturnToPool();
}

// The flag is cleared in either case, but an object that is already inactive is not handed to the
// pool.
void ContactDestroyer::ReturnToPool() {
    m_Pending = false;
    if (Owner().ActiveInHierarchy()) Poolable::TryPool(Owner());
}

}  // namespace hb
