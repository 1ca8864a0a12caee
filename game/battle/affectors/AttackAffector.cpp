/*
 * Turns target events from a Targetter into timed shots. Initialize resets the volume and
 * subscribes to it; the acquired and lost events then set or clear the tracked enemy, which
 * OnFrame checks together with the fire timer. A due shot passes through fireCondition to
 * FireProjectile, which hands the attack to the launcher. Initialize must run before the affector
 * can fire, since it also finds the launcher and starts the timer.
 */
#include "game/battle/affectors/AttackAffector.h"

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"
#include "game/battle/health/Damager.h"
#include "game/battle/projectiles/Launcher.h"
#include "game/battle/level/RandomAudioSource.h"
#include "game/battle/projectiles/SplashDamager.h"
#include "game/battle/health/Targetable.h"
#include "game/battle/affectors/Targetter.h"

namespace hb {

HB_REGISTER(AttackAffector) {
    type.Base<Affector>();
    type.Field("projectile", &AttackAffector::projectile);
    type.Field("projectilePoints", &AttackAffector::projectilePoints);
    type.Field("epicenter", &AttackAffector::epicenter);
    type.Field("isMultiAttack", &AttackAffector::isMultiAttack);
    type.Field("fireRate", &AttackAffector::fireRate);
    type.Field("randomAudioSource", &AttackAffector::randomAudioSource);
    type.Field("towerTargetter", &AttackAffector::towerTargetter);
    type.Field("radiusEffectColor", &AttackAffector::radiusEffectColor);
}

float AttackAffector::effectRadius() const {
    const Targetter* volume = towerTargetter.Get();
    return volume ? volume->effectRadius() : 0;
}

float AttackAffector::searchRate() const {
    const Targetter* volume = towerTargetter.Get();
    return volume ? volume->searchRate : 0;
}

void AttackAffector::SetSearchRate(float rate) {
    if (Targetter* volume = towerTargetter.Get()) volume->searchRate = rate;
}

Damager* AttackAffector::damagerProjectile() const {
    const SceneObject* attack = projectile.Get();
    return attack ? attack->GetComponent<Damager>() : nullptr;
}

float AttackAffector::GetProjectileDamage() const {
    const SceneObject* attack = projectile.Get();
    const SplashDamager* splash = attack ? attack->GetComponent<SplashDamager>() : nullptr;
    const Damager* direct = damagerProjectile();
    // A missing component counts as 0: splash 3 with direct 5 gives 8, and splash alone gives 3.
    return (splash ? splash->damage() : 0) + (direct ? direct->damage : 0);
}

bool AttackAffector::ByDistance(const Targetable& first, const Targetable& second) const {
    // Without an epicenter, distances are measured from this object. Equal distances give false
    // both ways round, as a sort comparison requires.
    const Vector3 centre = epicenter ? epicenter->Position() : GetTransform().Position();
    return math::SqrMagnitude(first.position() - centre) < math::SqrMagnitude(second.position() - centre);
}

void AttackAffector::Initialize(const IAlignmentProvider* affectorAlignment, LayerMask mask) {
    Affector::Initialize(affectorAlignment, mask);
    SetUpTimers();
    Targetter* volume = towerTargetter.Get();
    if (!volume) return;
    // Must come before the subscriptions below, because it clears the volume's events. It also
    // means a second Initialize does not subscribe twice, but listeners other components put on
    // this volume are dropped as well.
    volume->ResetTargetter();
    volume->alignment = affectorAlignment;
    m_TrackingEnemy = nullptr;
    volume->acquiredTarget.Subscribe(this, &AttackAffector::OnAcquiredTarget);
    volume->lostTarget.Subscribe(this, &AttackAffector::OnLostTarget);
}

void AttackAffector::SetUpTimers() {
    // Turns shots per second into seconds per shot: a fireRate of 4 waits 0.25 seconds.
    m_FireTimer = 1 / fireRate;
    m_Launcher = GetComponent<ILauncher>();
}

void AttackAffector::OnDestroy() {
    if (Targetter* volume = towerTargetter.Get()) {
        volume->acquiredTarget.Unsubscribe(this, &AttackAffector::OnAcquiredTarget);
        volume->lostTarget.Unsubscribe(this, &AttackAffector::OnLostTarget);
    }
}

void AttackAffector::OnAcquiredTarget(Targetable* target) { m_TrackingEnemy = target; }

void AttackAffector::OnLostTarget() { m_TrackingEnemy = nullptr; }

void AttackAffector::OnFrame() {
    m_FireTimer -= Time::DeltaTime();
    if (m_TrackingEnemy && m_FireTimer <= 0) {
        OnFireTimer();
        // Restarts from a full interval and does not make up for lost time: at fireRate 2, a timer
        // that sank to -3 while idle fires once and goes back to 0.5. A shot refused by
        // fireCondition also uses up its interval.
        m_FireTimer = 1 / fireRate;
    }
}

void AttackAffector::OnFireTimer() {
    if (fireCondition && !fireCondition()) return;
    FireProjectile();
}

void AttackAffector::FireProjectile() {
    Targetable* enemy = m_TrackingEnemy.Get();
    if (!enemy || !m_Launcher) return;
    // A multi attack needs a tracked enemy to go off, but is launched at every target
    // GetAllTargets returns. A single attack goes to the tracked enemy alone and needs a Damager
    // on the projectile.
    if (isMultiAttack) {
        const SceneObject* attack = projectile.Get();
        if (attack && towerTargetter) m_Launcher->Launch(towerTargetter->GetAllTargets(), *attack, projectilePoints);
    } else {
        const Damager* damager = damagerProjectile();
        if (damager) m_Launcher->Launch(*enemy, damager->Owner(), projectilePoints);
    }
    if (RandomAudioSource* audio = randomAudioSource.Get()) audio->PlayRandomClip();
}

}  // namespace hb
