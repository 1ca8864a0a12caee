/*
 * Aims pooled copies and releases them, with one Fire per kind of attack. Each Fire looks up the
 * component it needs on the copy, and gives the copy back to the pool when no shot results, since
 * the caller has already taken it out. Shells and missiles get a lead point computed from the
 * target's velocity, while the instant attack is armed at the target itself. The super tower
 * reuses the homing Fire, replaces the release direction and the choice of target, and adds a life
 * timer started by the level's wave states.
 */
#include "game/battle/projectiles/Launchers.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/battle/affectors/AttackAffector.h"
#include "game/battle/projectiles/BallisticProjectile.h"
#include "game/battle/projectiles/Ballistics.h"
#include "game/battle/projectiles/HitscanAttack.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/projectiles/LinearProjectile.h"
#include "game/battle/health/Targetable.h"
#include "game/battle/affectors/Targetter.h"
#include "game/core/Poolable.h"

namespace hb {

HB_REGISTER(BallisticLauncher) { type.Base<Launcher>(); }
HB_REGISTER(HitscanLauncher) { type.Base<Launcher>(); }
HB_REGISTER(HomingLauncher) { type.Base<Launcher>(); }
HB_REGISTER(SuperTowerLauncher) {
    type.Base<HomingLauncher>();
    type.Field("towerLifeSpan", &SuperTowerLauncher::towerLifeSpan);
    type.Field("fireVectorXRotationAdjustment", &SuperTowerLauncher::fireVectorXRotationAdjustment);
    type.Field("death", &SuperTowerLauncher::death);
}

namespace {
bool IsWaveState(LevelState state) { return state == LevelState::SpawningEnemies || state == LevelState::AllEnemiesSpawned; }
}  // namespace

void BallisticLauncher::Fire(Targetable& enemy, SceneObject& copy, Transform& firingPoint) {
    const Vector3 start = firingPoint.Position();
    auto* shell = copy.GetComponent<BallisticProjectile>();
    if (!shell) {
        Log::Error("No ballistic projectile attached to projectile");
        Poolable::TryPool(copy);
        return;
    }
    // The solvers take gravity as a positive magnitude, so a world value of -10 is passed as 10.
    const float g = std::fabs(Physics::Gravity().y);
    // The shell's fire mode decides which quantity is fixed: with a fixed angle the speed is
    // solved for, with a fixed speed the angle.
    const Vector3 aim =
        shell->fireMode == BallisticFireMode::UseLaunchAngle
            ? Ballistics::CalculateBallisticLeadingTargetPointWithAngle(start, enemy.position(), enemy.velocity(),
                                                                        shell->firingAngle, shell->arcPreference, g, 4)
            : Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(start, enemy.position(), enemy.velocity(),
                                                                        shell->startSpeed, shell->arcPreference, g, 4);
    // The lead answers the world origin when no arc reaches the target: no shot then.
    const bool reachable = shell->fireMode == BallisticFireMode::UseLaunchAngle
                               ? math::SqrMagnitude(Ballistics::CalculateBallisticFireVectorFromAngle(
                                     start, aim, shell->firingAngle, g)) > 0
                               : !std::isnan(Ballistics::CalculateBallisticFireAngle(start, aim, shell->startSpeed,
                                                                                     shell->arcPreference, g));
    // The shot is solved once more for the lead point, and the two solvers report failure
    // differently: a zero vector for a fixed angle, NaN for a fixed speed. Either one returns the
    // copy unfired.
    if (aim == Vector3{0} || !reachable) {
        Poolable::TryPool(copy);
        return;
    }
    shell->FireAtPoint(start, aim);
    if (const LevelManager* level = LevelManager::instance()) shell->IgnoreCollision(level->environmentColliders);
    shell->IgnoreCollision(ShooterColliders());
    PlayParticles(fireParticleSystem.Get(), start, aim);
}

void HitscanLauncher::Fire(Targetable& enemy, SceneObject& copy, Transform& firingPoint) {
    auto* attack = copy.GetComponent<HitscanAttack>();
    if (!attack) {
        Poolable::TryPool(copy);
        return;
    }
    // The copy is moved to the muzzle, but the attack also stores the origin, which stays fixed if
    // the firing point moves during the delay.
    copy.GetTransform().SetPosition(firingPoint.Position());
    attack->AttackEnemy(firingPoint.Position(), enemy);
    PlayParticles(fireParticleSystem.Get(), firingPoint.Position(), enemy.position());
}

void HomingLauncher::Fire(Targetable& enemy, SceneObject& copy, Transform& firingPoint) {
    auto* missile = copy.GetComponent<HomingLinearProjectile>();
    if (!missile) {
        Log::Error("No HomingLinearProjectile attached to attack object");
        Poolable::TryPool(copy);
        return;
    }
    const Vector3 start = firingPoint.Position();
    const Vector3 aim = Ballistics::CalculateLinearLeadingTargetPoint(start, enemy.position(), enemy.velocity(),
                                                                      missile->startSpeed, missile->acceleration, 2);
    missile->SetHomingTarget(&enemy);
    missile->IgnoreCollision(ShooterColliders());
    Release(*missile, start, aim);
    // Release may end without a launch, and then the copy must go back here or it would stay out
    // of the pool.
    if (!missile->isFired()) {
        Poolable::TryPool(copy);
        return;
    }
    PlayParticles(fireParticleSystem.Get(), start, aim);
}

void HomingLauncher::Release(HomingLinearProjectile& missile, Vector3 start, Vector3 aimPoint) {
    missile.FireAtPoint(start, aimPoint);
}

void SuperTowerLauncher::Launch(std::span<const Ref<Targetable>> enemies, const SceneObject& attack,
                                std::span<const Ref<Transform>> firingPoints) {
    if (enemies.empty()) return;
    // Draws one entry from the whole list; if that one is gone the call ends without a shot, and
    // no other entry is tried.
    Targetable* enemy = enemies[static_cast<size_t>(Random::Range(0, static_cast<int>(enemies.size())))].Get();
    Transform* from = GetRandomTransform(firingPoints);
    if (!enemy || !from) return;
    Fire(*enemy, Poolable::TryGetPoolable(attack), *from);
}

void SuperTowerLauncher::Release(HomingLinearProjectile& missile, Vector3 start, Vector3 /*aimPoint*/) {
    // The launcher's own forward is the fallback: the turret's replaces it only when the affector,
    // its targetter and the turret all exist.
    Vector3 forward = GetTransform().Forward();
    if (const auto* affector = GetComponent<AttackAffector>())
        if (const Targetter* targetter = affector->towerTargetter.Get())
            if (const Transform* turret = targetter->turret.Get()) forward = turret->Forward();
    // A level forward of (0, 0, 1) tilted by 45 degrees becomes about (0, 0.71, 0.71).
    missile.FireInDirection(start, Ballistics::TiltUp(forward, fireVectorXRotationAdjustment));
}

void SuperTowerLauncher::OnEnable() {
    LevelManager* level = LevelManager::instance();
    // Enabled while a wave runs, the tower starts its life at once without subscribing; otherwise
    // it waits for the state change.
    if (level && IsWaveState(level->levelState())) {
        StartLife();
        return;
    }
    if (level) {
        level->levelStateChanged.Subscribe(this, &SuperTowerLauncher::OnLevelStateChanged);
        m_Subscribed = true;
    }
}

void SuperTowerLauncher::OnDisable() {
    // Undoes only a subscription that OnEnable really made; the level may already be gone by now.
    if (!m_Subscribed) return;
    m_Subscribed = false;
    if (LevelManager* level = LevelManager::instance())
        level->levelStateChanged.Unsubscribe(this, &SuperTowerLauncher::OnLevelStateChanged);
}

void SuperTowerLauncher::OnLevelStateChanged(LevelState /*previous*/, LevelState current) {
    if (IsWaveState(current)) StartLife();
}

void SuperTowerLauncher::StartLife() {
    m_LifeTimer = std::make_unique<Timer>(towerLifeSpan, [this] { death.Invoke(); });
}

void SuperTowerLauncher::OnFrame() {
    // No timer means the life has not begun or has already ended.
    if (!m_LifeTimer) return;
    // One death per life: a plain timer answers every tick after it elapsed.
    if (m_LifeTimer->Tick(Time::DeltaTime())) m_LifeTimer.reset();
}

}  // namespace hb
