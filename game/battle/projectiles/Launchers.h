#pragma once
// The four ways a tower fires: lobbed shells that lead their target under gravity,
// instant hits after a delay, homing missiles, and the super tower's missiles that leave
// upwards before homing (on a tower that lives for a fixed time once the waves run).
#include <memory>

#include "engine/content/WiredEvent.h"
#include "game/battle/level/LevelState.h"
#include "game/battle/projectiles/Launcher.h"
#include "game/core/Timer.h"

namespace hb {

class BallisticLauncher : public Launcher {
protected:
    // No solution (the target out of reach) skips the shot and returns the copy.
    void Fire(Targetable& enemy, SceneObject& copy, Transform& firingPoint) override;
};

class HitscanLauncher : public Launcher {
protected:
    void Fire(Targetable& enemy, SceneObject& copy, Transform& firingPoint) override;
};

class HomingLauncher : public Launcher {
protected:
    void Fire(Targetable& enemy, SceneObject& copy, Transform& firingPoint) override;
    // The missile's direction out of the muzzle; the lead point for a plain launcher.
    virtual void Release(class HomingLinearProjectile& missile, Vector3 start, Vector3 aimPoint);
};

class SuperTowerLauncher : public HomingLauncher {
public:
    float towerLifeSpan = 10;
    float fireVectorXRotationAdjustment = 45;  // degrees above the turret's forward
    WiredEvent death;

    using HomingLauncher::Launch;
    // One missile per call, at one of the enemies, from one random point.
    void Launch(std::span<const Ref<Targetable>> enemies, const SceneObject& attack,
                std::span<const Ref<Transform>> firingPoints) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void Release(HomingLinearProjectile& missile, Vector3 start, Vector3 aimPoint) override;

private:
    void OnLevelStateChanged(LevelState previous, LevelState current);
    void StartLife();

    std::unique_ptr<Timer> m_LifeTimer;
    bool m_Subscribed = false;
};

}  // namespace hb
