/*
 * Runs a tower through its life: placed on an area, moved between levels, then removed. Each level
 * is a copied child object that replaces the one before, while health, grid cell and level
 * subscription stay with the tower. Initialize must come first, as it claims the cells and builds
 * level 0. Changes of the level's state switch the current level's affectors on during waves and
 * off otherwise.
 */
#include "game/battle/towers/Tower.h"

#include <cmath>

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/Copy.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "game/battle/towers/IPlacementArea.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/towers/TowerLevel.h"
#include "game/battle/towers/TowerLevelData.h"

namespace hb {

HB_REGISTER(Tower) {
    type.Base<Targetable>();
    type.Field("levels", &Tower::levels);
    type.Field("towerName", &Tower::towerName);
    type.Field("dimensions", &Tower::dimensions);
    type.Field("enemyLayerMask", &Tower::enemyLayerMask);
    type.Method("Sell", &Tower::Sell);
    type.Method("KillTower", &Tower::KillTower);
}

namespace {
bool IsWaveState(LevelState state) { return state == LevelState::SpawningEnemies || state == LevelState::AllEnemiesSpawned; }
}  // namespace

// The reference holds a plain component, so the interface is recovered by a cast; null when no
// area is set.
IPlacementArea* Tower::placementArea() const { return dynamic_cast<IPlacementArea*>(m_PlacementArea.Get()); }

int32_t Tower::purchaseCost() const {
    const TowerLevel* first = levels.empty() ? nullptr : levels.front().Get();
    return first ? first->cost() : 0;
}

// Levels count from zero: with three of them the last is 2.
bool Tower::isAtMaxLevel() const noexcept { return m_CurrentLevel == static_cast<int32_t>(levels.size()) - 1; }

SceneObject* Tower::towerGhostTemplate() const {
    const TowerLevel* level = m_CurrentTowerLevel.Get();
    // Before a level has been built, the first template supplies the ghost.
    if (!level && !levels.empty()) level = levels.front().Get();
    return level ? level->towerGhostTemplate.Get() : nullptr;
}

void Tower::Initialize(IPlacementArea* targetArea, IntVector2 destination) {
    m_PlacementArea = dynamic_cast<Component*>(targetArea);
    m_GridPosition = destination;
    if (targetArea) {
        GetTransform().SetPosition(targetArea->GridToWorld(destination, dimensions));
        GetTransform().SetRotation(targetArea->transform().Rotation());
        // Claims the same cell and dimensions that Remove later clears; both must stay unchanged
        // in between.
        targetArea->Occupy(destination, dimensions);
    }
    SetLevel(0);
    // SetLevel has just read the present state itself, so subscribing after it misses nothing. The
    // flag keeps a second Initialize from subscribing twice.
    if (LevelManager* level = LevelManager::instance(); level && !m_SubscribedToLevel) {
        m_LevelStateToken = level->levelStateChanged.Subscribe(
            [this](LevelState previous, LevelState current) { OnLevelStateChanged(previous, current); });
        m_SubscribedToLevel = true;
    }
}

bool Tower::UpgradeTower() {
    if (isAtMaxLevel()) return false;
    SetLevel(m_CurrentLevel + 1);
    return true;
}

bool Tower::DowngradeTower() {
    if (m_CurrentLevel == 0) return false;
    SetLevel(m_CurrentLevel - 1);
    return true;
}

bool Tower::UpgradeTowerToLevel(int32_t level) {
    if (level < 0 || isAtMaxLevel() || level >= static_cast<int32_t>(levels.size())) return false;
    SetLevel(level);
    return true;
}

int32_t Tower::GetCostForNextLevel() const {
    // Minus one means there is no next level, while 0 can come from an empty level reference, so
    // callers must tell them apart. The check also keeps the index below in range.
    if (isAtMaxLevel()) return -1;
    const TowerLevel* next = levels[static_cast<size_t>(m_CurrentLevel + 1)].Get();
    return next ? next->cost() : 0;
}

int32_t Tower::GetSellLevel() const { return GetSellLevel(m_CurrentLevel); }

int32_t Tower::GetSellLevel(int32_t level) const {
    const LevelManager* manager = LevelManager::instance();
    // While still building, the full price comes back: with costs 10, 15 and 20, level 1 refunds
    // 25. In other states the current level's own sell value applies.
    if (manager && manager->levelState() == LevelState::Building) {
        int32_t refund = 0;
        for (int32_t i = 0; i <= level && i < static_cast<int32_t>(levels.size()); ++i)
            if (const TowerLevel* l = levels[static_cast<size_t>(i)].Get()) refund += l->cost();
        return refund;
    }
    const TowerLevel* current = m_CurrentTowerLevel.Get();
    return current ? current->sell() : 0;
}

// Only removes the tower; no currency changes hands here.
void Tower::Sell() { Remove(); }

void Tower::KillTower() { Kill(); }

void Tower::SetLevel(int32_t level) {
    if (level < 0 || level >= static_cast<int32_t>(levels.size())) return;
    const TowerLevel* levelTemplate = levels[static_cast<size_t>(level)].Get();
    // Leaves before anything is touched, so a bad index or an empty template keeps the present
    // level.
    if (!levelTemplate) return;
    m_CurrentLevel = level;
    if (TowerLevel* previous = m_CurrentTowerLevel.Get()) {
        // Off at once: the old level must not act in the frame it is replaced.
        previous->Owner().SetActive(false);
        Engine::Current().Destroy(&previous->Owner());
    }
    TowerLevel& copy = CopyOf(*levelTemplate, &Owner());
    copy.GetTransform().SetLocalPosition(Vector3{0});
    copy.GetTransform().SetLocalRotation(Quaternion{1, 0, 0, 0});
    // Stored before ScaleHealth, which reads the new maximum through it.
    m_CurrentTowerLevel = &copy;
    copy.Initialize(*this, enemyLayerMask, configuration.alignmentProvider());
    ScaleHealth();
    const LevelManager* manager = LevelManager::instance();
    // The new copy has heard no state change yet, so it is told now; an upgrade in mid-wave acts
    // at once.
    copy.SetAffectorState(manager && IsWaveState(manager->levelState()));
}

// Reaching level 0, by placement or by downgrade, fills the health to the new maximum. Other
// levels keep the current health rounded down, so 13.7 becomes 13.
void Tower::ScaleHealth() {
    const TowerLevel* level = m_CurrentTowerLevel.Get();
    if (!level) return;
    const float newMaximum = static_cast<float>(level->maxHealth());
    // Read before the maximum changes, so the value put back is the one held under the old level.
    const float current = configuration.currentHealth();
    configuration.SetMaxHealth(newMaximum);
    // The current health stays, as a whole number: scaling by the ratio and back would
    // lose a point to rounding for many pairs (13 of 22 became 12).
    if (m_CurrentLevel == 0) configuration.SetHealth(configuration.maxHealth);
    else configuration.SetHealth(std::floor(current));
}

void Tower::OnLevelStateChanged(LevelState /*previous*/, LevelState current) {
    if (TowerLevel* level = m_CurrentTowerLevel.Get()) level->SetAffectorState(IsWaveState(current));
}

void Tower::Remove() {
    // Makes a second removal harmless, such as selling a tower that is already going: its cells
    // might by then belong to another tower.
    if (m_Removed) return;
    m_Removed = true;
    Targetable::Remove();
    if (IPlacementArea* area = placementArea()) area->Clear(m_GridPosition, dimensions);
    Engine::Current().Destroy(&Owner());
}

void Tower::OnDestroy() {
    // The manager may be destroyed before the tower when a scene closes, so its existence is
    // checked first.
    if (m_SubscribedToLevel && LevelManager::instanceExists())
        LevelManager::instance()->levelStateChanged.Unsubscribe(m_LevelStateToken);
    m_SubscribedToLevel = false;
    Targetable::OnDestroy();
}

}  // namespace hb
