/*
 * Decides whether a blow counts and tells listeners what it did. A blow must pass three gates (a
 * positive amount, a living character, the grace time over) before anything changes. m_LastBlow
 * ties the two methods together: TakeDamage stamps it and ResetDamage winds it back.
 */
#include "game/world/CharacterDamageable.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(CharacterDamageable) {
    type.Base<Component>();
    type.Field("maxHitPoints", &CharacterDamageable::maxHitPoints).AtLeast(1);
    type.Field("currentHitPoints", &CharacterDamageable::currentHitPoints).AtLeast(0);
    type.Field("invulnerabilityTime", &CharacterDamageable::invulnerabilityTime);
    type.Field("damaged", &CharacterDamageable::damaged);
    type.Method("TakeHit", &CharacterDamageable::TakeHit);
    type.Method("ResetDamage", &CharacterDamageable::ResetDamage);
}

void CharacterDamageable::TakeDamage(int amount) {
    if (amount <= 0 || IsDead()) return;
    const double now = Time::GameTime();
    if (now - m_LastBlow < invulnerabilityTime) return;
    m_LastBlow = now;
    // With 2 points left, a blow of 5 gives max(0, -3) = 0. The points are written before the
    // events go out, so listeners read the new count.
    currentHitPoints = std::max(0, currentHitPoints - amount);
    damaged.Invoke();
    hitPointsChanged.Raise(*this);
    if (IsDead()) died.Raise(*this);
}

void CharacterDamageable::ResetDamage() {
    currentHitPoints = maxHitPoints;
    // A stamp far in the past lets a blow land straight after the reset.
    m_LastBlow = -1e9;
    hitPointsChanged.Raise(*this);
}

}  // namespace hb
