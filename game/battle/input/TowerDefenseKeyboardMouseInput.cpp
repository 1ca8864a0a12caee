/*
 * Turns mouse and keyboard input into picking, placing and selecting towers, on top of the camera
 * control of the base class. Taps, moves and releases arrive through InputController events,
 * subscribed in OnEnable and dropped in OnDisable, while keys are polled in OnFrame. No placement
 * state is kept here: the handlers ask GameUI for its state, so the same left click places a tower
 * while building and selects one in Normal. A number key goes through PickTower into build mode,
 * after which mouse moves carry the ghost.
 */
#include "game/battle/input/TowerDefenseKeyboardMouseInput.h"

#include <algorithm>

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/towers/Tower.h"
#include "game/battle/towers/TowerLibrary.h"
#include "game/battle/input/CameraRig.h"
#include "game/battle/input/InputController.h"
#include "game/battle/hud/GameUI.h"

namespace hb {

HB_REGISTER(TowerDefenseKeyboardMouseInput) { type.Base<KeyboardMouseInput>(); }

void TowerDefenseKeyboardMouseInput::OnEnable() {
    KeyboardMouseInput::OnEnable();
    // A GameUI on the same object wins over the global one.
    m_GameUI = Owner().GetComponent<GameUI>();
    if (!m_GameUI) m_GameUI = GameUI::instance();
    if (InputController* c = InputController::instance()) {
        c->tapped.Subscribe(this, &TowerDefenseKeyboardMouseInput::OnTap);
        c->mouseMoved.Subscribe(this, &TowerDefenseKeyboardMouseInput::OnMouseMoved);
        c->released.Subscribe(this, &TowerDefenseKeyboardMouseInput::OnButtonReleased);
        m_Listening = true;
    }
}

void TowerDefenseKeyboardMouseInput::OnDisable() {
    KeyboardMouseInput::OnDisable();
    InputController* c = InputController::instance();
    // m_Listening is set only when OnEnable found a controller, so nothing is unsubscribed that
    // was never subscribed.
    if (c && m_Listening) {
        c->tapped.Unsubscribe(this, &TowerDefenseKeyboardMouseInput::OnTap);
        c->mouseMoved.Unsubscribe(this, &TowerDefenseKeyboardMouseInput::OnMouseMoved);
        c->released.Unsubscribe(this, &TowerDefenseKeyboardMouseInput::OnButtonReleased);
    }
    m_Listening = false;
}

void TowerDefenseKeyboardMouseInput::OnFrame() {
    KeyboardMouseInput::OnFrame();
    GameUI* ui = m_GameUI.Get();
    if (!ui) return;
    if (Input::GetKeyDown(Key::Escape)) {
        // One press does one thing: with a tower selected in Normal, the first press deselects it
        // and the second pauses.
        if (ui->isBuilding()) ui->CancelGhostPlacement();
        else if (ui->state() == HudState::Normal) {
            if (ui->isTowerSelected()) ui->DeselectTower();
            else ui->Pause();
        }
    }
    LevelManager* level = LevelManager::instance();
    const TowerLibrary* library = level ? level->towerLibrary.Get() : nullptr;
    if (!library) return;
    // Keys 1 to 9 stand for indexes 0 to 8. With 4 towers n is 4, key 3 gives PickTower(2) and key
    // 5 does nothing. The digit key codes must stay consecutive for this sum to hold.
    const int n = std::min(static_cast<int>(library->Count()), 9);
    for (int k = 1; k <= n; ++k) {
        if (Input::GetKeyDown(static_cast<Key>(static_cast<int>(Key::Alpha0) + k))) {
            PickTower(k - 1);
            // At most one tower is picked per frame; of two digits pressed together the lower
            // wins.
            return;
        }
    }
    // The tenth tower, index 9, sits on key 0; later ones have no key.
    if (library->Count() >= 10 && Input::GetKeyDown(Key::Alpha0)) PickTower(9);
}

// The caller must have checked the UI, the level, its library and the index, as OnFrame does; they
// are used here without a test.
void TowerDefenseKeyboardMouseInput::PickTower(int index) {
    GameUI* ui = m_GameUI.Get();
    LevelManager* level = LevelManager::instance();
    Tower* tower = (*level->towerLibrary)[static_cast<size_t>(index)];
    // Tested before the ghost in hand is cancelled, so a key for a tower too dear leaves the
    // current placement alone.
    if (!tower || !level->currency().CanAfford(tower->purchaseCost())) return;
    if (ui->state() != HudState::Normal && !ui->isBuilding()) return;
    if (ui->isBuilding()) ui->CancelGhostPlacement();
    ui->SetToBuildMode(tower);
    // Brings the ghost to the cursor at once; otherwise it would wait for the next mouse move.
    if (const MouseCursorInfo* cursor = InputController::instance() ? InputController::instance()->basicMouseInfo() : nullptr) {
        ui->TryMoveGhost(*cursor, true);
    }
}

void TowerDefenseKeyboardMouseInput::OnMouseMoved(PointerInfo& pointer) {
    GameUI* ui = m_GameUI.Get();
    if (ui && ui->isBuilding() && dynamic_cast<MouseCursorInfo*>(&pointer)) ui->TryMoveGhost(pointer, false);
}

// Letting go over the menu takes the tower back; anywhere the tower cannot be bought (a
// taken cell, the grass, too dear) the ghost stays on the cursor for a click elsewhere.
void TowerDefenseKeyboardMouseInput::OnButtonReleased(PointerActionInfo& pointer) {
    GameUI* ui = m_GameUI.Get();
    auto* button = dynamic_cast<MouseButtonInfo*>(&pointer);
    // Only the left button ending a drag counts here; a click in plain Building reaches OnTap
    // instead.
    if (!ui || !button || button->mouseButtonId != 0 || ui->state() != HudState::BuildingWithDrag) return;
    if (GameUI::IsOverUI(*button)) {
        ui->CancelGhostPlacement();
        return;
    }
    ui->TryPlaceTower(*button);
    // Still being in the drag state means the tower was not placed, so the ghost goes on without a
    // held button.
    if (ui->state() == HudState::BuildingWithDrag) ui->ReturnToBuildMode();
}

void TowerDefenseKeyboardMouseInput::OnTap(PointerActionInfo& pointer) {
    GameUI* ui = m_GameUI.Get();
    auto* button = dynamic_cast<MouseButtonInfo*>(&pointer);
    // A press that began on the HUD belongs to the HUD and must not also place or select something
    // behind it.
    if (!ui || !button || button->startedOverUI) return;
    if (ui->isBuilding()) {
        if (button->mouseButtonId == 0) ui->TryPlaceTower(*button);
        else ui->CancelGhostPlacement();
    } else if (ui->state() == HudState::Normal && button->mouseButtonId == 0) {
        ui->SelectTowerOrNoneAt(*button);
    }
}

}  // namespace hb
