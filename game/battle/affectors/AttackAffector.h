#pragma once
// Fires at the target its targetter tracks, through the launcher on the same object, at
// `fireRate` shots per second. The timer runs down while there is no target, so the
// first shot at a newly acquired one leaves at once. Towers enable it only while the
// waves run; attacking enemies while they fight a tower.
#include <functional>
#include <vector>

#include "game/battle/affectors/Affector.h"

namespace hb {

class Damager;
class ILauncher;
class RandomAudioSource;
class SceneObject;
class Targetable;
class Transform;

using Filter = std::function<bool()>;

class AttackAffector : public Affector, public ITowerRadiusProvider {
public:
    Ref<SceneObject> projectile;  // the attack template
    std::vector<Ref<Transform>> projectilePoints;
    Ref<Transform> epicenter;
    bool isMultiAttack = false;
    float fireRate = 1;  // shots per second
    Ref<RandomAudioSource> randomAudioSource;
    Ref<Targetter> towerTargetter;
    Color radiusEffectColor{1.0f, 0.5f, 0.2f, 0.35f};
    Filter searchCondition;
    Filter fireCondition;

    [[nodiscard]] float effectRadius() const override;
    [[nodiscard]] Color effectColor() const override { return radiusEffectColor; }
    [[nodiscard]] Targetter* targetter() const override { return towerTargetter.Get(); }
    [[nodiscard]] Targetable* trackingEnemy() const noexcept { return m_TrackingEnemy.Get(); }
    [[nodiscard]] float searchRate() const;
    void SetSearchRate(float rate);
    [[nodiscard]] Damager* damagerProjectile() const;
    // Splash plus direct damage of one shot.
    [[nodiscard]] float GetProjectileDamage() const;
    // Squared distances from the epicenter, ascending.
    [[nodiscard]] bool ByDistance(const Targetable& first, const Targetable& second) const;

    using Affector::Initialize;
    void Initialize(const IAlignmentProvider* affectorAlignment, LayerMask mask) override;

protected:
    void OnFrame() override;
    void OnDestroy() override;
    virtual void SetUpTimers();
    virtual void OnFireTimer();
    virtual void FireProjectile();

private:
    void OnAcquiredTarget(Targetable* target);
    void OnLostTarget();

    ILauncher* m_Launcher = nullptr;  // a component of this object
    float m_FireTimer = 0;
    Ref<Targetable> m_TrackingEnemy;
};

}  // namespace hb
