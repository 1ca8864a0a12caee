#pragma once
// One level of a tower: the root of a level template, holding the look, the price data
// and the affectors of that level. Changing level replaces the whole object.
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace hb {

class Affector;
class IAlignmentProvider;
class ITowerRadiusProvider;
class SceneObject;
class Tower;
class TowerLevelData;

class TowerLevel : public Component {
public:
    Ref<SceneObject> towerGhostTemplate;  // the placement ghost the HUD shows
    Ref<SceneObject> buildEffectTemplate;  // may be empty
    Ref<TowerLevelData> levelData;

    [[nodiscard]] int32_t cost() const;
    [[nodiscard]] int32_t sell() const;
    [[nodiscard]] int32_t maxHealth() const;
    [[nodiscard]] int32_t startingHealth() const;
    [[nodiscard]] std::string description() const;
    [[nodiscard]] std::string upgradeDescription() const;
    [[nodiscard]] LayerMask mask() const noexcept { return m_Mask; }
    [[nodiscard]] Tower* parentTower() const noexcept { return m_ParentTower.Get(); }

    virtual void Initialize(Tower& tower, LayerMask enemyMask, const IAlignmentProvider* alignment);
    void SetAffectorState(bool state);
    [[nodiscard]] std::vector<ITowerRadiusProvider*> GetRadiusVisualizers();
    // Damage per second of the attack affectors whose attack carries a Damager.
    [[nodiscard]] float GetTowerDps();
    void Kill();
    [[nodiscard]] const std::vector<Ref<Affector>>& affectors();

protected:
    void OnStart() override;

private:
    Ref<Tower> m_ParentTower;
    std::vector<Ref<Affector>> m_Affectors;
    bool m_AffectorsFound = false;
    LayerMask m_Mask = k_AllLayers;
};

}  // namespace hb
