/*
 * Attaches a pooled effect to a projectile for the length of its flight. The projectile's fired
 * event takes a copy from the pool, the frame step moves it along, and disabling the projectile
 * lets it go. While it is held, the effect's own timer is switched off.
 */
#include "game/battle/projectiles/ProjectileEffect.h"

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/projectiles/IProjectile.h"
#include "game/battle/projectiles/PoolableEffect.h"
#include "game/battle/projectiles/SelfDestroyTimer.h"
#include "game/core/Poolable.h"

namespace hb {

HB_REGISTER(ProjectileEffect) {
    type.Base<Component>();
    type.Field("effectTemplate", &ProjectileEffect::effectTemplate);
    type.Field("followTransform", &ProjectileEffect::followTransform);
}

void ProjectileEffect::OnCreate() {
    m_Projectile = GetComponent<IProjectile>();
    // Paired with the removal in OnDestroy; the subscription lasts through disabling, so each new
    // flight spawns an effect again.
    if (m_Projectile) m_Projectile->fired().Subscribe(this, &ProjectileEffect::OnFired);
    if (!followTransform) followTransform = &GetTransform();
}

void ProjectileEffect::OnDestroy() {
    if (m_Projectile) m_Projectile->fired().Unsubscribe(this, &ProjectileEffect::OnFired);
    m_Projectile = nullptr;
}

void ProjectileEffect::OnFired() {
    const SceneObject* effect = effectTemplate.Get();
    if (!effect) return;
    SceneObject& copy = Poolable::TryGetPoolable(*effect);
    // Detached from any parent, so the effect can outlast the projectile's being disabled.
    copy.SetParent(nullptr, true);
    const Transform& follow = followTransform ? *followTransform : GetTransform();
    copy.GetTransform().SetPositionAndRotation(follow.Position(), follow.Rotation());
    m_SpawnedEffect = &copy;
    m_DestroyTimer = copy.GetComponent<SelfDestroyTimer>();
    // Stopped during the flight, or the effect could return to its pool while still following.
    if (SelfDestroyTimer* timer = m_DestroyTimer.Get()) timer->SetEnabled(false);
    m_Resetter = copy.GetComponent<PoolableEffect>();
    // Comes after the placement, so trails and particles start at the projectile.
    if (PoolableEffect* resetter = m_Resetter.Get()) resetter->TurnOnAllSystems();
}

void ProjectileEffect::OnFrame() {
    SceneObject* effect = m_SpawnedEffect.Get();
    if (!effect) return;
    const Transform& follow = followTransform ? *followTransform : GetTransform();
    // Follows the position alone; the rotation stays as it was at firing.
    effect->GetTransform().SetPosition(follow.Position());
}

void ProjectileEffect::OnDisable() {
    SceneObject* effect = m_SpawnedEffect.Get();
    if (!effect) return;
    if (SelfDestroyTimer* timer = m_DestroyTimer.Get()) {
        // Enabling restarts the countdown in SelfDestroyTimer::OnEnable, so the effect lingers for
        // a full lifetime while its live particles finish.
        timer->SetEnabled(true);
        if (PoolableEffect* resetter = m_Resetter.Get()) resetter->StopAll();
    } else {
        Poolable::TryPool(*effect);
    }
    // Forgotten here, so OnFrame no longer moves an effect that may already serve another
    // projectile.
    m_SpawnedEffect = nullptr;
    m_DestroyTimer = nullptr;
    m_Resetter = nullptr;
}

}  // namespace hb
