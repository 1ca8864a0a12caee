/*
 * Turns physics contact into damage on a health component. The collision and trigger handlers each
 * look for a Damager on the other object, settle on one hit point and pass both to Receive, which
 * scales the damage, applies it and then reports back to the damager. Contact with an object that
 * has no Damager, or on a zone that finds no damageable, has no effect.
 */
#include "game/battle/health/DamageZone.h"

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/battle/health/Damager.h"

namespace hb {

HB_REGISTER(DamageZone) {
    type.Base<Component>();
    type.Field("damageableBehaviour", &DamageZone::damageableBehaviour);
    type.Field("damageScale", &DamageZone::damageScale);
}
HB_REGISTER(DamageCollider) { type.Base<DamageZone>(); }
HB_REGISTER(DamageTrigger) { type.Base<DamageZone>(); }

DamageableBehaviour* DamageZone::LazyDamageable() {
    // The result is kept after the first success; while nothing is found, the next hit searches
    // again.
    if (!damageableBehaviour) damageableBehaviour = GetComponent<DamageableBehaviour>();
    return damageableBehaviour.Get();
}

void DamageZone::Receive(Damager& damager, Vector3 point) {
    DamageableBehaviour* target = LazyDamageable();
    if (!target) return;
    // Damage 10 with a scale of 0.5 asks the target to lose 5. The damager is told afterwards even
    // if the target refused the hit, because this call returns no verdict.
    target->TakeDamage(damager.damage * damageScale, point, damager.alignmentProvider());
    damager.HasDamaged(point, target->configuration.alignmentProvider());
}

void DamageCollider::OnCollided(const Collision& collision) {
    const PhysicsBody* body = collision.body.Get();
    // A collision without a body falls back to the object the collision itself names.
    const SceneObject* other = body ? &body->Owner() : collision.Object();
    Damager* damager = other ? other->GetComponent<Damager>() : nullptr;
    if (!damager) return;
    Vector3 point{0};
    for (const ContactPoint& contact : collision.contacts) point += contact.point;
    // The hit point is the average of the contacts; with no contacts it stays at zero and the
    // division is skipped.
    if (!collision.contacts.empty()) point /= static_cast<float>(collision.contacts.size());
    Receive(*damager, point);
}

void DamageTrigger::OnTriggerEntered(CollisionShape& other) {
    Damager* damager = other.Owner().GetComponent<Damager>();
    if (!damager) return;
    Receive(*damager, other.ClosestPoint(damager->GetTransform().Position()));
}

}  // namespace hb
