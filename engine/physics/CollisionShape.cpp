/*
 * Ties a shape's enabled state to its membership of a physics world. Enabling adds it to the world
 * of its owner's scene, and disabling takes it out of the world it is in. Edits raise a version
 * number and then notify that world, so an edit made while the shape is in no world only raises
 * the number.
 */
#include "engine/physics/CollisionShape.h"

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace hb {

HB_REGISTER(CollisionShape) {
    type.Base<Component>();
    type.Field("isTrigger", &CollisionShape::isTrigger);
    type.Method("Refresh", &CollisionShape::Refresh);
}

CollisionShape::~CollisionShape() {
    // Normally the shape has left its world when it was switched off; this covers
    // hierarchies freed without their destruction steps.
    if (m_World) m_World->Remove(*this);
    PhysicsWorld::Forget(*this);
}

void CollisionShape::SetTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    Changed();
}

void CollisionShape::Refresh() { Changed(); }

void CollisionShape::Changed() noexcept {
    ++m_Version;
    if (m_World) m_World->Changed(*this);
}

PhysicsBody* CollisionShape::AttachedBody() const {
    // The climb starts at the shape's own object. A switched-off body is passed over, so an active
    // one further up can carry the shape instead.
    for (const SceneObject* o = &Owner(); o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* body = dynamic_cast<PhysicsBody*>(c.get()); body && body->IsActiveAndEnabled()) return body;
    return nullptr;
}

Vector3 CollisionShape::WorldCenter() const { return GetTransform().TransformPoint(LocalCenter()); }

void CollisionShape::OnEnable() { PhysicsWorld::For(Owner()).Add(*this); }

void CollisionShape::OnDisable() {
    if (m_World) m_World->Remove(*this);
}

void CollisionShape::OnDestroy() { PhysicsWorld::Forget(*this); }

}  // namespace hb
