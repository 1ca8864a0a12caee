/*
 * Adds the joint to its physics world when enabled and takes it out when disabled or destroyed;
 * building the constraint is left to the subclasses.
 */
#include "engine/physics/Joint.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"

namespace hb {

HB_REGISTER(Joint) {
    type.Base<Component>();
    type.Field("connectedBody", &Joint::connectedBody);
    type.Field("anchor", &Joint::anchor);
    type.Field("axis", &Joint::axis);
    type.Field("enableCollision", &Joint::enableCollision);
    type.Method("Refresh", &Joint::Refresh);
}

Joint::~Joint() {
    if (m_World) m_World->Remove(*this);
}

void Joint::Refresh() {
    if (m_World) m_World->Changed(*this);
}

// False while the joint has no record, or has one that holds no constraint yet.
bool Joint::IsBuilt() const noexcept { return m_Record && m_Record->constraint; }

void Joint::OnEnable() { PhysicsWorld::For(Owner()).Add(*this); }

void Joint::OnDisable() {
    if (m_World) m_World->Remove(*this);
}

void Joint::OnDestroy() {
    if (m_World) m_World->Remove(*this);
}

}  // namespace hb
