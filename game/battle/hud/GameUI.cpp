/*
 * Turns the player's wishes into tower placement, selection, upgrade and sale, with one state
 * variable deciding which calls are accepted. A placement starts in SetToBuildMode or
 * SetToDragMode, which copy a ghost, goes on through moves that record the area and grid cell
 * under the pointer, and ends in a purchase that copies the real tower and returns to Normal. The
 * recorded area and cell are shared by the validity checks, the moves and the final placement, so
 * a buy relies on an earlier move. Many calls throw in the wrong state instead of ignoring it, so
 * callers check the state first.
 */
#include "game/battle/hud/GameUI.h"

#include <stdexcept>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/Copy.h"
#include "engine/content/TypeRegistry.h"
#include "engine/display/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/PausedSound.h"
#include "game/battle/towers/IPlacementArea.h"
#include "game/battle/towers/Tower.h"
#include "game/battle/hud/PointerInfo.h"
#include "game/battle/hud/BuildInfoUI.h"
#include "game/battle/hud/LevelCurrency.h"
#include "game/battle/hud/RadiusVisualizerController.h"
#include "game/battle/hud/TowerPlacementGhost.h"
#include "game/battle/hud/TowerUI.h"

namespace hb {

// The three wired events are registered beside the settings; selectionChanged and ghostBecameValid
// are not.
HB_REGISTER(GameUI) {
    type.Base<Component>();
    type.Field("placementAreaMask", &GameUI::placementAreaMask);
    type.Field("towerSelectionLayer", &GameUI::towerSelectionLayer);
    type.Field("ghostWorldPlacementMask", &GameUI::ghostWorldPlacementMask);
    type.Field("sphereCastRadius", &GameUI::sphereCastRadius);
    type.Field("radiusVisualizerController", &GameUI::radiusVisualizerController);
    type.Field("towerUI", &GameUI::towerUI);
    type.Field("buildInfoUI", &GameUI::buildInfoUI);
    type.Field("towerPlaced", &GameUI::towerPlaced);
    type.Field("towerUpgraded", &GameUI::towerUpgraded);
    type.Field("towerSold", &GameUI::towerSold);
}

void GameUI::OnCreate() {
    Singleton<GameUI>::OnCreate();
    // A second instance stops here, so it neither sets itself up nor registers as the pause HUD.
    if (instance() != this) return;
    m_State = State::Normal;
    // A camera on the same object wins and the main camera is the fallback. Both may be missing,
    // so later uses test m_Camera.
    m_Camera = Owner().GetComponent<Camera>();
    if (!m_Camera) m_Camera = Camera::Main();
    PauseHud::Register(this);
}

void GameUI::OnDestroy() {
    // Only the live instance undoes a pause, so destroying a duplicate does not restart a battle
    // that the real HUD has stopped.
    if (instance() == this) {
        PauseHud::Unregister(this);
        Time::SetTimeScale(1);
        PausedSound::Release(this);
    }
    Singleton<GameUI>::OnDestroy();
}

void GameUI::OnEnable() {
    // The flag keeps repeated enabling from subscribing twice. Without a level currency nothing is
    // subscribed, and the next attempt comes with the next OnEnable.
    if (Currency* currency = LevelCurrency(); currency && !m_SubscribedToCurrency) {
        m_CurrencyToken = currency->currencyChanged.Subscribe([this] { OnCurrencyChanged(); });
        m_SubscribedToCurrency = true;
    }
}

void GameUI::OnDisable() {
    if (!m_SubscribedToCurrency) return;
    // If the level is already gone there is nothing to unsubscribe from, but the flag is still
    // cleared so that a later enable can subscribe to the currency live by then.
    if (Currency* currency = LevelCurrency()) currency->currencyChanged.Unsubscribe(m_CurrencyToken);
    m_SubscribedToCurrency = false;
}

void GameUI::RequireState(bool allowed, const char* message) const {
    if (!allowed) throw InvalidOperationError(message);
}

// Undoes the effects of the old state, applies those of the new one and raises the change last, so
// listeners already read the new state. Asking for the current state does nothing and raises
// nothing.
void GameUI::SetState(State newState) {
    const State oldState = m_State;
    if (newState == oldState) return;
    // A battle that is over is not paused: a pause would be resumed to Normal and set the
    // field going again behind the end screen. Only the end screen going leaves GameOver.
    if (oldState == State::GameOver && newState == State::Paused) return;
    if (oldState == State::Paused || oldState == State::GameOver) Time::SetTimeScale(1);
    // BuildingWithDrag must stay the highest HudState value, or this check would refuse the states
    // above it.
    if (static_cast<int>(newState) < 0 || static_cast<int>(newState) > static_cast<int>(State::BuildingWithDrag)) {
        throw std::out_of_range("newState");
    }
    if (newState == State::Paused || newState == State::GameOver) {
        // The cancel requires m_State to be Building still, so it runs before the assignment
        // below. It calls SetState itself: pausing while building raises Building to Normal first,
        // then Building to Paused, because oldState was read at the start.
        if (oldState == State::Building) CancelGhostPlacement();
        Time::SetTimeScale(0);
    }
    m_State = newState;
    if (newState == State::Paused) PausedSound::Hold(this);
    else if (oldState == State::Paused) PausedSound::Release(this);
    m_StateChanged.Raise(oldState, newState);
}

// Checks no state, so a leftover ghost can be cleared in Normal before a new placement as well as
// during a cancel.
void GameUI::DiscardGhost() {
    if (BuildInfoUI* info = buildInfoUI.Get()) info->Hide();
    // Circles hang under the ghost: they go back to the controller before it is destroyed.
    HideRadiusVisualizer();
    if (TowerPlacementGhost* ghost = m_CurrentTower.Get()) Engine::Current().Destroy(&ghost->Owner());
    m_CurrentTower = nullptr;
}

// Copies the ghost template and ties the copy to towerToBuild, which is itself copied only on
// purchase. The ghost stays hidden until a move gives it a place. Each failure throws before
// m_CurrentTower is set, so no half-made ghost is kept.
void GameUI::SetUpGhost(Tower* towerToBuild) {
    if (!towerToBuild) throw ArgumentNullError("towerToBuild");
    SceneObject* ghostTemplate = towerToBuild->towerGhostTemplate();
    if (!ghostTemplate) throw ArgumentError("The tower has no ghost template", "towerToBuild");
    SceneObject& ghostObject = CopyOf(*ghostTemplate);
    TowerPlacementGhost* ghost = ghostObject.GetComponent<TowerPlacementGhost>();
    if (!ghost) {
        // The copy already exists at this point, so it is destroyed before the throw or it would
        // be left behind.
        Engine::Current().Destroy(&ghostObject);
        throw ArgumentError("The tower's ghost template has no TowerPlacementGhost", "towerToBuild");
    }
    m_CurrentTower = ghost;
    ghost->Initialize(*towerToBuild);
    ghost->Hide();
    if (BuildInfoUI* info = buildInfoUI.Get()) info->Show(*towerToBuild);
}

// A placement closes the selected tower's panel: its upgrade and sell buttons act only in
// Normal, so left on screen they would be pressed in a state that refuses them. The
// selection goes before the ghost, whose range circles the panel's hiding would take back.
void GameUI::SetToBuildMode(Tower* towerToBuild) {
    RequireState(m_State == State::Normal, "Trying to enter Build mode when not in Normal mode");
    if (isTowerSelected()) DeselectTower();
    if (m_CurrentTower) DiscardGhost();
    SetUpGhost(towerToBuild);
    // The state changes last: a throw in SetUpGhost leaves the HUD in Normal, and DeselectTower
    // above is accepted only there.
    SetState(State::Building);
}

void GameUI::SetToDragMode(Tower* towerToBuild) {
    RequireState(m_State == State::Normal, "Trying to enter drag mode when not in Normal mode");
    if (isTowerSelected()) DeselectTower();
    if (m_CurrentTower) DiscardGhost();
    SetUpGhost(towerToBuild);
    SetState(State::BuildingWithDrag);
}

void GameUI::ChangeToDragMode() {
    // Both building states pass, so a call while already dragging is harmless: SetState sees no
    // change and returns.
    RequireState(isBuilding(), "Trying to return to Build With Dragging Mode when not in Build Mode");
    SetState(State::BuildingWithDrag);
}

void GameUI::ReturnToBuildMode() {
    RequireState(isBuilding(), "Trying to return to Build Mode when not in Drag Mode");
    SetState(State::Building);
}

// Ends a placement, whether abandoned or completed by CreateTowerAtGhost. The state is changed
// before DeselectTower, which throws outside Normal.
void GameUI::CancelGhostPlacement() {
    RequireState(isBuilding(), "Can't cancel out of ghost placement when not in the building state.");
    DiscardGhost();
    SetState(State::Normal);
    DeselectTower();
}

// Tells only whether the tower fits at the last recorded cell; money is left to IsValidPurchase.
// With no area recorded the cast gives null and the answer is false.
bool GameUI::IsGhostAtValidPosition() const {
    RequireState(isBuilding(), "Trying to check ghost position when not in a build mode");
    auto* area = dynamic_cast<IPlacementArea*>(m_CurrentArea.Get());
    if (!m_CurrentTower || !area) return false;
    Tower* tower = m_CurrentTower->controller.Get();
    return tower && area->Fits(m_GridPosition, tower->dimensions) == TowerFitStatus::Fits;
}

// Tests the price, not the fit, although an area must be recorded for the answer to be true.
bool GameUI::IsValidPurchase() const {
    RequireState(isBuilding(), "Trying to check ghost position when not in a build mode");
    if (!m_CurrentTower || !m_CurrentArea) return false;
    Tower* tower = m_CurrentTower->controller.Get();
    Currency* currency = LevelCurrency();
    return tower && currency && currency->CanAfford(tower->purchaseCost());
}

Vector3 GameUI::GetGhostPosition() const {
    RequireState(isBuilding(), "Trying to get ghost position when not in a Build Mode");
    if (!m_CurrentTower) throw InvalidOperationError("Trying to get ghost position for an object that does not exist");
    // This is where the ghost stands now, which can lag behind its target while it glides.
    return m_CurrentTower->Owner().GetTransform().Position();
}

bool GameUI::IsOverUI(const PointerInfo& info) {
    // Mouse buttons map to negative pointer ids: button 0 gives -1, button 1 gives -2, button 2
    // gives -3. The bare cursor shares -1 with button 0, and a touch passes its own id.
    if (auto* button = dynamic_cast<const MouseButtonInfo*>(&info)) return IsPointerOverUi(-1 - button->mouseButtonId);
    if (auto* touch = dynamic_cast<const TouchInfo*>(&info)) return IsPointerOverUi(touch->touchId);
    if (dynamic_cast<const MouseCursorInfo*>(&info)) return IsPointerOverUi(-1);
    throw ArgumentError("Passed pointerInfo is not a TouchInfo or MouseCursorInfo", "pointerInfo");
}

// The result keeps the address of info, so it must not outlive that record. Its raycast stays
// empty until RaycastPlacementArea fills it, and without a camera the ray keeps its default.
UIPointer GameUI::WrapPointer(const PointerInfo& info) const {
    UIPointer wrapped;
    wrapped.pointer = &info;
    wrapped.overUI = IsOverUI(info);
    if (m_Camera) wrapped.ray = m_Camera->ScreenPointToRay(info.currentPosition);
    return wrapped;
}

void GameUI::RaycastPlacementArea(UIPointer& pointer) const {
    // Cleared first, so neither a miss nor a pointer over the HUD can leave an earlier hit in
    // place.
    pointer.raycast.reset();
    if (pointer.overUI) return;
    RayHit hit;
    if (Physics::RayCast(pointer.ray, hit, k_Unlimited, placementAreaMask)) pointer.raycast = hit;
}

// Locks the ghost to the grid of the area that was hit. It needs a ghost and a building state,
// since IsValidPurchase throws in any other.
void GameUI::SnapToArea(const RayHit& hit) {
    IPlacementArea* area = nullptr;
    if (SceneObject* object = hit.Object()) {
        for (const auto& c : object->Components()) {
            if ((area = dynamic_cast<IPlacementArea*>(c.get()))) {
                // The component is what gets stored; the other methods cast it back to
                // IPlacementArea when they need the area.
                m_CurrentArea = c.get();
                break;
            }
        }
    }
    if (!area) {
        m_CurrentArea = nullptr;
        Log::Error("There is not an IPlacementArea attached to the collider found on the m_PlacementAreaMask");
        return;
    }
    Tower& tower = *m_CurrentTower->controller;
    m_GridPosition = area->WorldToGrid(hit.point, tower.dimensions);
    const TowerFitStatus fits = area->Fits(m_GridPosition, tower.dimensions);
    m_CurrentTower->Show();
    // IsValidPurchase reads m_CurrentArea, which is why that is set first. The result is
    // remembered so that OnCurrencyChanged can notice the ghost turning from invalid to valid.
    m_GhostPlacementPossible = fits == TowerFitStatus::Fits && IsValidPurchase();
    m_CurrentTower->Move(area->GridToWorld(m_GridPosition, tower.dimensions), area->transform().Rotation(),
                         m_GhostPlacementPossible);
}

void GameUI::PlaceGhostOnWorld(const Ray& ray, bool hideWhenInvalid) {
    // With no area recorded the validity checks fail, so nothing can be bought while the ghost
    // stands off the grid.
    m_CurrentArea = nullptr;
    if (hideWhenInvalid) {
        m_CurrentTower->Hide();
        return;
    }
    RayHit hit;
    // On a miss the ghost keeps its last position, and stays hidden if it was hidden.
    if (!Physics::SphereCast(ray, sphereCastRadius, hit, k_Unlimited, ghostWorldPlacementMask)) return;
    m_CurrentTower->Show();
    SceneObject* object = hit.Object();
    m_CurrentTower->Move(hit.point, object ? object->GetTransform().Rotation() : Quaternion{1, 0, 0, 0}, false);
}

// The area under the pointer decides the path: a hit snaps to its grid, and only a miss makes
// hideWhenInvalid matter.
void GameUI::MoveGhostWith(UIPointer& pointer, bool hideWhenInvalid) {
    if (!m_CurrentTower || !isBuilding()) {
        throw InvalidOperationError(
            hideWhenInvalid ? "Trying to position a tower ghost while the UI is not currently in a building state."
                            : "Trying to position a tower ghost while the UI is not currently in the building state.");
    }
    RaycastPlacementArea(pointer);
    if (pointer.raycast) SnapToArea(*pointer.raycast);
    else PlaceGhostOnWorld(pointer.ray, hideWhenInvalid);
}

void GameUI::TryMoveGhost(const PointerInfo& pointerInfo, bool hideWhenInvalid) {
    if (!m_CurrentTower) throw InvalidOperationError("Trying to move the tower ghost when we don't have one");
    UIPointer pointer = WrapPointer(pointerInfo);
    if (hideWhenInvalid && pointer.overUI) {
        m_CurrentTower->Hide();
        return;
    }
    // For this method hideWhenInvalid concerns only the HUD. Off the placement areas the ghost
    // stays visible in its invalid look, hence the false.
    MoveGhostWith(pointer, false);
}

void GameUI::MoveGhostToCenter() {
    RequireState(m_State == State::Building, "Trying to move ghost when not in Build Mode");
    if (!m_CurrentTower || !m_Camera) return;
    const Ray ray = m_Camera->ScreenPointToRay(Vector2{Screen::Width() * 0.5f, Screen::Height() * 0.5f});
    RayHit hit;
    // The sphere's width also catches an area slightly off the centre line. On a 1920 by 1080
    // screen the ray passes through (960, 540).
    if (Physics::SphereCast(ray, sphereCastRadius, hit, k_Unlimited, placementAreaMask)) SnapToArea(hit);
    else PlaceGhostOnWorld(ray, false);
}

bool GameUI::IsPointerOverGhost(const PointerInfo& pointerInfo) const {
    RequireState(m_State == State::Building, "Trying to tap on ghost tower when not in Build Mode");
    CollisionShape* collider = m_CurrentTower ? m_CurrentTower->ghostCollider.Get() : nullptr;
    if (!collider) return false;
    const UIPointer pointer = WrapPointer(pointerInfo);
    // All hits are searched, because another collider may lie in front of the ghost's.
    for (const RayHit& hit : Physics::RayCastAll(pointer.ray.origin, pointer.ray.direction, k_Unlimited, k_AllLayers)) {
        if (hit.shape.Get() == collider) return true;
    }
    return false;
}

void GameUI::TryPlaceTower(const PointerInfo& pointerInfo) {
    UIPointer pointer = WrapPointer(pointerInfo);
    if (!pointer.overUI) BuyTower(pointer);
}

void GameUI::CreateTowerAtGhost() {
    auto* area = dynamic_cast<IPlacementArea*>(m_CurrentArea.Get());
    // The copy is made before the cancel, which destroys the ghost and clears m_CurrentTower. The
    // event comes last, when the HUD is back in Normal.
    Tower& placed = CopyOf(*m_CurrentTower->controller);
    placed.Initialize(area, m_GridPosition);
    CancelGhostPlacement();
    towerPlaced.Invoke();
}

// Buys at the pointer, provided the ghost already stood on a valid cell. A pointer that hits no
// area cancels the placement; one over a cell where the tower does not fit only moves the ghost. A
// refused payment leaves the placement running.
void GameUI::BuyTower(UIPointer pointer) {
    RequireState(isBuilding(), "Trying to buy towers when not in a Build Mode");
    if (!m_CurrentTower || !IsGhostAtValidPosition()) return;
    RaycastPlacementArea(pointer);
    if (!pointer.raycast || !pointer.raycast->shape) {
        CancelGhostPlacement();
        return;
    }
    // The fit at the pointer is checked before paying: a tap that misses costs nothing.
    MoveGhostWith(pointer, true);
    if (!IsGhostAtValidPosition()) return;
    Currency* currency = LevelCurrency();
    if (!currency || !currency->TryPurchase(m_CurrentTower->controller->purchaseCost())) return;
    CreateTowerAtGhost();
}

// Buys at the ghost's recorded cell without a pointer. The money is taken here, because PlaceTower
// charges nothing.
void GameUI::BuyTower() {
    RequireState(isBuilding(), "Trying to buy towers when not in Build Mode");
    if (!m_CurrentTower || !IsGhostAtValidPosition()) return;
    Currency* currency = LevelCurrency();
    if (currency && currency->TryPurchase(m_CurrentTower->controller->purchaseCost())) PlaceTower();
}

void GameUI::PlaceTower() {
    RequireState(isBuilding(), "Trying to place tower when not in a Build Mode");
    if (!IsGhostAtValidPosition()) throw InvalidOperationError("Trying to place tower on an invalid area");
    if (!m_CurrentArea) return;
    CreateTowerAtGhost();
}

void GameUI::TrySelectTower(const PointerInfo& info) {
    RequireState(m_State == State::Normal, "Trying to select towers outside of Normal state");
    const UIPointer pointer = WrapPointer(info);
    if (pointer.overUI) return;
    if (Tower* tower = TowerUnder(pointer)) SelectTower(tower);
}

// What a tap or left click means in Normal: the tower under it, or, on bare ground, no
// tower, so the open panel closes as a person expects. Over the HUD nothing changes.
void GameUI::SelectTowerOrNoneAt(const PointerInfo& info) {
    RequireState(m_State == State::Normal, "Trying to select towers outside of Normal state");
    const UIPointer pointer = WrapPointer(info);
    if (pointer.overUI) return;
    if (Tower* tower = TowerUnder(pointer)) SelectTower(tower);
    else if (isTowerSelected()) DeselectTower();
}

Tower* GameUI::TowerUnder(const UIPointer& pointer) const {
    RayHit hit;
    if (!Physics::RayCast(pointer.ray, hit, k_Unlimited, towerSelectionLayer)) return nullptr;
    SceneObject* object = hit.Object();
    // The collider that was hit may sit on a child of the tower, so the search goes up through the
    // parents.
    return object ? object->GetComponentInParent<Tower>() : nullptr;
}

void GameUI::SelectTower(Tower* tower) {
    RequireState(m_State == State::Normal, "Trying to select whilst not in a normal state");
    // Drops the old tower's removal hook before the new one is added. Listeners therefore get null
    // first and then the new tower.
    DeselectTower();
    m_CurrentSelectedTower = tower;
    if (tower) {
        tower->removed.Subscribe(this, &GameUI::OnSelectedTowerRemoved);
        SetupRadiusVisualizer(*tower);
    }
    selectionChanged.Raise(tower);
}

void GameUI::DeselectTower() {
    RequireState(m_State == State::Normal, "Trying to deselect tower whilst not in Normal state");
    if (Tower* tower = m_CurrentSelectedTower.Get()) tower->removed.Unsubscribe(this, &GameUI::OnSelectedTowerRemoved);
    m_CurrentSelectedTower = nullptr;
    // Raised even when nothing was selected, so listeners must accept repeated nulls.
    selectionChanged.Raise(nullptr);
}

// Repeats the steps of DeselectTower instead of calling it, because that throws outside Normal.
void GameUI::OnSelectedTowerRemoved(DamageableBehaviour*) {
    if (TowerUI* panel = towerUI.Get()) panel->Hide();
    HideRadiusVisualizer();
    // A tower killed while the player builds: the selection is cleared whatever the state,
    // so the tower's removal runs to its end.
    if (Tower* tower = m_CurrentSelectedTower.Get()) tower->removed.Unsubscribe(this, &GameUI::OnSelectedTowerRemoved);
    m_CurrentSelectedTower = nullptr;
    selectionChanged.Raise(nullptr);
}

void GameUI::UpgradeSelectedTower() {
    RequireState(m_State == State::Normal, "Trying to upgrade whilst not in Normal state");
    Tower* tower = m_CurrentSelectedTower.Get();
    if (!tower) throw InvalidOperationError("Selected Tower is null");
    // At the top level the call ends here and the selection stays. Otherwise the panel closes and
    // the selection goes, even if the purchase is refused.
    if (tower->isAtMaxLevel()) return;
    Currency* currency = LevelCurrency();
    if (currency && currency->TryPurchase(tower->GetCostForNextLevel())) {
        tower->UpgradeTower();
        towerUpgraded.Invoke();
    }
    if (TowerUI* panel = towerUI.Get()) panel->Hide();
    DeselectTower();
}

void GameUI::SellSelectedTower() {
    RequireState(m_State == State::Normal, "Trying to sell tower whilst not in Normal state");
    Tower* tower = m_CurrentSelectedTower.Get();
    if (!tower) throw InvalidOperationError("Selected Tower is null");
    const int32_t value = tower->GetSellLevel();
    Currency* currency = LevelCurrency();
    // The sell value is paid out before the tower goes. A value of 0 sells nothing, yet the
    // selection is still cleared below.
    if (value >= 1 && currency) {
        currency->AddCurrency(value);
        tower->Sell();
        towerSold.Invoke();
    }
    DeselectTower();
}

void GameUI::SetupRadiusVisualizer(Tower& tower, Component* ghost) {
    if (RadiusVisualizerController* c = radiusVisualizerController.Get()) c->SetupRadiusVisualizers(tower, ghost);
}

void GameUI::HideRadiusVisualizer() {
    if (RadiusVisualizerController* c = radiusVisualizerController.Get()) c->HideRadiusVisualizers();
}

// Judges the ghost again at its recorded cell when the money changes. With a price of 100, going
// from 80 to 120 turns it valid without a pointer move.
void GameUI::OnCurrencyChanged() {
    auto* area = dynamic_cast<IPlacementArea*>(m_CurrentArea.Get());
    if (!isBuilding() || !m_CurrentTower || !area) return;
    Tower& tower = *m_CurrentTower->controller;
    const bool valid = area->Fits(m_GridPosition, tower.dimensions) == TowerFitStatus::Fits && IsValidPurchase();
    m_CurrentTower->Move(area->GridToWorld(m_GridPosition, tower.dimensions), area->transform().Rotation(), valid);
    // Raised only on the step from invalid to valid; once the flag is set, further income raises
    // nothing.
    if (valid && !m_GhostPlacementPossible && ghostBecameValid.HasSubscribers()) {
        m_GhostPlacementPossible = true;
        ghostBecameValid.Raise();
    }
}

}  // namespace hb
