/*
 * Deals area damage once per enabling: the first collision sets a flag and explodes, and enabling
 * clears it for the next flight. Calling Explode directly neither checks nor sets that flag.
 */
#include "game/battle/projectiles/SplashDamager.h"

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "game/battle/health/Targetable.h"
#include "game/battle/affectors/Targetter.h"

namespace hb {

HB_REGISTER(SplashDamager) {
    type.Base<Component>();
    type.Field("attackRange", &SplashDamager::attackRange);
    type.Field("damageAmount", &SplashDamager::damageAmount);
    type.Field("mask", &SplashDamager::mask);
    type.Field("alignment", &SplashDamager::alignment);
}

std::array<CollisionShape*, SplashDamager::k_BufferSize> SplashDamager::s_Buffer{};

void SplashDamager::OnEnable() { m_Exploded = false; }

void SplashDamager::OnCollided(const Collision& /*collision*/) {
    if (m_Exploded) return;
    m_Exploded = true;
    Explode();
}

void SplashDamager::Explode() {
    const int count = Physics::OverlapSphere(GetTransform().Position(), attackRange, s_Buffer, mask, TriggerHits::Ignore);
    // Copied out first: a damage notice may start another splash that reuses the buffer.
    std::array<CollisionShape*, k_BufferSize> shapes = s_Buffer;
    for (int i = 0; i < count; ++i) {
        // Shapes that belong to no target give null and are skipped.
        Targetable* target = shapes[static_cast<size_t>(i)] ? TargetableOf(*shapes[static_cast<size_t>(i)]) : nullptr;
        // Checked per shape, so a target killed through its first shape is not hit again through
        // its second.
        if (target && !target->isDead()) target->TakeDamage(damageAmount, target->position(), alignmentProvider());
    }
}

}  // namespace hb
