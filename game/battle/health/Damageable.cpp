/*
 * Holds a health value and announces its changes. Damage and healing both go through ChangeHealth,
 * which clamps, fills in the before and after values and raises healthChanged; the caller then
 * raises its own, more specific events with the same info. SetHealth bypasses that path and its
 * clamp. Health is 0 until Init runs, which counts as dead, so damage is refused before then.
 */
#include "game/battle/health/Damageable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/health/DamageableBehaviour.h"

namespace hb {

HB_REGISTER(Damageable) {
    type.Field("maxHealth", &Damageable::maxHealth);
    type.Field("startingHealth", &Damageable::startingHealth);
    type.Field("alignment", &Damageable::alignment);
}

void Damageable::Init() { m_CurrentHealth = startingHealth; }

void Damageable::SetMaxHealth(float health) {
    if (health <= 0) return;
    // Current health is left alone here; the new starting value reaches it at the next Init.
    maxHealth = startingHealth = health;
}

void Damageable::SetMaxHealth(float health, float newStartingHealth) {
    if (health <= 0) return;
    maxHealth = health;
    startingHealth = newStartingHealth;
}

void Damageable::SetHealth(float health) {
    HealthChangeInfo info{this, m_CurrentHealth, health, nullptr};
    m_CurrentHealth = health;
    if (healthChanged.HasSubscribers()) healthChanged.Raise(info);
}

float Damageable::normalisedHealth() {
    if (std::fabs(maxHealth) <= std::numeric_limits<float>::denorm_min()) {
        Log::Error("Max Health is 0");
        // The repair stays in the field, so later clamps use a maximum of 1 as well.
        maxHealth = 1;
    }
    return m_CurrentHealth / maxHealth;
}

bool Damageable::isAtMaxHealth() const noexcept {
    // The tolerance grows with the values: for a maximum of 100 it is about 0.0001. The tiny floor
    // keeps it above zero, so that 0 of 0 passes the strict comparison below.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(m_CurrentHealth), std::fabs(maxHealth)),
                                     8 * std::numeric_limits<float>::denorm_min());
    return std::fabs(maxHealth - m_CurrentHealth) < tolerance;
}

void Damageable::ChangeHealth(float increment, HealthChangeInfo& info) {
    info.oldHealth = m_CurrentHealth;
    // The info records what really changed: 30 health with an increment of -50 ends at 0, a
    // difference of -30. The clamp needs a maximum that is not negative.
    m_CurrentHealth = std::clamp(m_CurrentHealth + increment, 0.0f, maxHealth);
    info.newHealth = m_CurrentHealth;
    if (healthChanged.HasSubscribers()) healthChanged.Raise(info);
}

bool Damageable::TakeDamage(float damage, const IAlignmentProvider* damageAlignment, HealthChangeInfo& info) {
    // Filled in before the checks, so a refused hit reports equal old and new health, which
    // listeners can read as no change.
    info = HealthChangeInfo{this, m_CurrentHealth, m_CurrentHealth, damageAlignment};
    const IAlignmentProvider* own = alignmentProvider();
    if (damageAlignment && own && !damageAlignment->CanHarm(own)) return false;
    if (isDead()) return false;
    ChangeHealth(-damage, info);
    if (damaged.HasSubscribers()) damaged.Raise(info);
    // Health is read again here, after the listeners have run, so one that heals the record in
    // time prevents the death.
    if (!isDead()) return true;
    if (died.HasSubscribers()) died.Raise(info);
    if (m_Owner) m_Owner->OnConfigurationDied(info);
    return true;
}

HealthChangeInfo Damageable::IncreaseHealth(float health) {
    HealthChangeInfo info{this, m_CurrentHealth, m_CurrentHealth, nullptr};
    ChangeHealth(health, info);
    // Raised even when the record was already full and the clamp left nothing to add.
    if (healed.HasSubscribers()) healed.Raise(info);
    if (isAtMaxHealth() && reachedMaxHealth.HasSubscribers()) reachedMaxHealth.Raise();
    return info;
}

}  // namespace hb
