/*
 * Applies blows to hit points under the same rules as CharacterDamageable, but as a separate type
 * with its own code, so a change to the rules here does not reach characters.
 */
#include "game/world/Damageable.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(Damageable) {
    type.Base<Component>();
    type.Field("maxHitPoints", &Damageable::maxHitPoints).AtLeast(1);
    type.Field("currentHitPoints", &Damageable::currentHitPoints).AtLeast(0);
    type.Field("invulnerabilityTime", &Damageable::invulnerabilityTime);
    type.Field("damaged", &Damageable::damaged);
    type.Method("TakeHit", &Damageable::TakeHit);
    type.Method("ResetDamage", &Damageable::ResetDamage);
}

void Damageable::TakeDamage(int amount) {
    if (amount <= 0 || IsDead()) return;
    const double now = Time::GameTime();
    // An ignored blow leaves m_LastBlow alone, so steady hits cannot stretch the grace time. With
    // invulnerabilityTime at 0.5, blows at 1.0, 1.3 and 1.5 land, miss and land.
    if (now - m_LastBlow < invulnerabilityTime) return;
    m_LastBlow = now;
    currentHitPoints = std::max(0, currentHitPoints - amount);
    damaged.Invoke();
    hitPointsChanged.Raise(*this);
    // The dead were turned away at the top, so this is the blow that killed. It is raised last,
    // after listeners have heard of the new count.
    if (IsDead()) died.Raise(*this);
}

void Damageable::ResetDamage() {
    currentHitPoints = maxHitPoints;
    m_LastBlow = -1e9;
    hitPointsChanged.Raise(*this);
}

}  // namespace hb
