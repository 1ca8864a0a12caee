#pragma once
// A tower the player buys, places on a placement area, upgrades and sells. Its behaviour
// lives in its current level object (a copy of one of `levels`, a child of the tower);
// changing level replaces that object and rescales health. Its affectors run only while
// the waves run.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/battle/towers/IntVector2.h"
#include "game/battle/level/LevelState.h"
#include "game/battle/health/Targetable.h"

namespace hb {

class IPlacementArea;
class SceneObject;
class TowerLevel;

class Tower : public Targetable {
public:
    std::vector<Ref<TowerLevel>> levels;  // templates; index 0 is the level bought
    std::string towerName;
    IntVector2 dimensions{1, 1};
    LayerMask enemyLayerMask = k_AllLayers;

    std::vector<std::function<void()>> towerDeleted;
    std::vector<std::function<void()>> towerDestroyed;

    [[nodiscard]] int32_t currentLevel() const noexcept { return m_CurrentLevel; }
    [[nodiscard]] TowerLevel* currentTowerLevel() const noexcept { return m_CurrentTowerLevel.Get(); }
    [[nodiscard]] IntVector2 gridPosition() const noexcept { return m_GridPosition; }
    [[nodiscard]] IPlacementArea* placementArea() const;
    [[nodiscard]] int32_t purchaseCost() const;
    [[nodiscard]] bool isAtMaxLevel() const noexcept;
    [[nodiscard]] SceneObject* towerGhostTemplate() const;

    // `targetArea` may be null: a tower that stands on no area.
    virtual void Initialize(IPlacementArea* targetArea, IntVector2 destination);
    virtual bool UpgradeTower();
    virtual bool DowngradeTower();
    virtual bool UpgradeTowerToLevel(int32_t level);
    [[nodiscard]] int32_t GetCostForNextLevel() const;
    [[nodiscard]] int32_t GetSellLevel() const;
    [[nodiscard]] int32_t GetSellLevel(int32_t level) const;
    void Sell();
    void KillTower();
    // Removal, the cells cleared, the object destroyed. Once per tower.
    void Remove() override;

protected:
    void OnDestroy() override;
    void SetLevel(int32_t level);
    virtual void ScaleHealth();
    virtual void OnLevelStateChanged(LevelState previous, LevelState current);

private:
    int32_t m_CurrentLevel = 0;
    Ref<TowerLevel> m_CurrentTowerLevel;
    IntVector2 m_GridPosition;
    Ref<Component> m_PlacementArea;
    EventToken m_LevelStateToken = 0;
    bool m_SubscribedToLevel = false;
    bool m_Removed = false;
};

}  // namespace hb
