#pragma once
// The battle's interaction controller: a five-state machine deciding what a tap or a drag
// means. In Normal the player selects, upgrades and sells towers; in the two building
// states a ghost of the tower to buy follows the pointer over the placement areas. Paused
// and GameOver stop the simulation (time scale 0); a battle that is over cannot be paused,
// and only the end screen going takes it out of GameOver. It is the pause menu's HUD.
#include <cstdint>
#include <optional>

#include "engine/base/Event.h"
#include "engine/base/Ray.h"
#include "engine/base/Ref.h"
#include "engine/content/WiredEvent.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/battle/towers/IntVector2.h"
#include "game/core/Singleton.h"
#include "game/ui/PauseHud.h"

namespace hb {

class BuildInfoUI;
class Camera;
class DamageableBehaviour;
class IPlacementArea;
class RadiusVisualizerController;
class Tower;
class TowerPlacementGhost;
class TowerUI;
struct PointerInfo;

// One pointer event as the HUD sees it.
struct UIPointer {
    const PointerInfo* pointer = nullptr;
    Ray ray;
    std::optional<RayHit> raycast;
    bool overUI = false;
};

class GameUI : public Singleton<GameUI>, public IPauseHud {
public:
    using State = HudState;

    LayerMask placementAreaMask = k_AllLayers;
    LayerMask towerSelectionLayer = k_AllLayers;
    LayerMask ghostWorldPlacementMask = k_AllLayers;
    float sphereCastRadius = 1;
    Ref<RadiusVisualizerController> radiusVisualizerController;
    Ref<TowerUI> towerUI;
    Ref<BuildInfoUI> buildInfoUI;

    Event<> ghostBecameValid;
    Event<Tower*> selectionChanged;
    // A tower bought and placed, upgraded or sold (the sounds of those actions).
    WiredEvent towerPlaced;
    WiredEvent towerUpgraded;
    WiredEvent towerSold;

    [[nodiscard]] State state() const override { return m_State; }
    void SetState(State newState) override;
    Event<State, State>& stateChanged() override { return m_StateChanged; }

    [[nodiscard]] Tower* currentSelectedTower() const noexcept { return m_CurrentSelectedTower.Get(); }
    [[nodiscard]] bool isTowerSelected() const noexcept { return currentSelectedTower() != nullptr; }
    [[nodiscard]] bool isBuilding() const noexcept { return m_State == State::Building || m_State == State::BuildingWithDrag; }
    [[nodiscard]] TowerPlacementGhost* currentGhost() const noexcept { return m_CurrentTower.Get(); }

    void GameOver() { SetState(State::GameOver); }
    void Pause() { SetState(State::Paused); }
    void Unpause() { SetState(State::Normal); }

    void SetToBuildMode(Tower* towerToBuild);
    void SetToDragMode(Tower* towerToBuild);
    void ChangeToDragMode();
    void ReturnToBuildMode();
    void CancelGhostPlacement();
    void BuyTower();
    void BuyTower(UIPointer pointer);
    void PlaceTower();
    [[nodiscard]] bool IsGhostAtValidPosition() const;
    [[nodiscard]] bool IsValidPurchase() const;
    [[nodiscard]] Vector3 GetGhostPosition() const;
    void MoveGhostToCenter();
    [[nodiscard]] bool IsPointerOverGhost(const PointerInfo& pointerInfo) const;
    void TryPlaceTower(const PointerInfo& pointerInfo);
    void TryMoveGhost(const PointerInfo& pointerInfo, bool hideWhenInvalid = true);
    void TrySelectTower(const PointerInfo& info);
    void SelectTowerOrNoneAt(const PointerInfo& info);
    void SelectTower(Tower* tower);
    void DeselectTower();
    void UpgradeSelectedTower();
    void SellSelectedTower();
    void SetupRadiusVisualizer(Tower& tower, Component* ghost = nullptr);
    void HideRadiusVisualizer();

    [[nodiscard]] UIPointer WrapPointer(const PointerInfo& info) const;
    [[nodiscard]] static bool IsOverUI(const PointerInfo& info);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RequireState(bool allowed, const char* message) const;
    void SetUpGhost(Tower* towerToBuild);
    void DiscardGhost();
    void RaycastPlacementArea(UIPointer& pointer) const;
    void MoveGhostWith(UIPointer& pointer, bool hideWhenInvalid);
    void SnapToArea(const RayHit& hit);
    void PlaceGhostOnWorld(const Ray& ray, bool hideWhenInvalid);
    void CreateTowerAtGhost();
    [[nodiscard]] Tower* TowerUnder(const UIPointer& pointer) const;
    void OnSelectedTowerRemoved(DamageableBehaviour* removed);
    void OnCurrencyChanged();

    State m_State = State::Normal;
    Event<State, State> m_StateChanged;
    Ref<Tower> m_CurrentSelectedTower;
    Ref<Component> m_CurrentArea;
    IntVector2 m_GridPosition;
    Ref<Camera> m_Camera;
    Ref<TowerPlacementGhost> m_CurrentTower;
    bool m_GhostPlacementPossible = false;
    EventToken m_CurrencyToken = 0;
    bool m_SubscribedToCurrency = false;
};

}  // namespace hb
