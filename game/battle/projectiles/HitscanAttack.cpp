/*
 * Holds one armed shot at a time: AttackEnemy stores the target and restarts the timer, OnFrame
 * ticks it unless paused, and its callback DealDamage pauses, pools the object and then hits.
 */
#include "game/battle/projectiles/HitscanAttack.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"
#include "game/battle/health/Damager.h"
#include "game/battle/health/Targetable.h"
#include "game/core/Poolable.h"

namespace hb {

HB_REGISTER(HitscanAttack) {
    type.Base<Component>();
    type.Field("delay", &HitscanAttack::delay);
}

void HitscanAttack::OnCreate() {
    m_Damager = GetComponent<Damager>();
    m_Timer = std::make_unique<Timer>(delay, [this] { DealDamage(); });
}

void HitscanAttack::AttackEnemy(Vector3 origin, Targetable& enemy) {
    m_Origin = origin;
    m_Enemy = &enemy;
    // Rewound before it is unpaused, because the one timer built in OnCreate serves every use of
    // this pooled object.
    m_Timer->Reset();
    m_PauseTimer = false;
}

void HitscanAttack::OnFrame() {
    if (!m_PauseTimer) m_Timer->Tick(Time::DeltaTime());
}

void HitscanAttack::DealDamage() {
    // Paused first: the timer answers every later tick, and the pool keeps this object.
    m_PauseTimer = true;
    Poolable::TryPool(Owner());
    // The target is copied out and the member cleared, so target() reads null from here on, even
    // when the checks below cancel the hit.
    Targetable* enemy = m_Enemy.Get();
    m_Enemy = nullptr;
    Damager* damager = m_Damager.Get();
    if (!enemy || !enemy->IsActiveAndEnabled() || !damager) return;
    const Vector3 at = enemy->position();
    if (const ParticleSystem* particles = damager->collisionParticles.Get()) PlayPooledParticles(*particles, at);
    enemy->TakeDamage(damager->damage, at, damager->alignmentProvider());
}

}  // namespace hb
