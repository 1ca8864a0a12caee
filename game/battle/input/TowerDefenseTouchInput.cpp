/*
 * Lets a finger place towers: taps and drags move a ghost, and one of two floating panels offers
 * to confirm or cancel. GameUI holds the placement state, while this class remembers only whether
 * the ghost is held and by which finger. A press on the ghost claims it, the start of a drag
 * switches GameUI to drag mode, and the release shows the fitting panel and gives the ghost up.
 * Drags outside drag mode pan the camera. State changes come back through OnStateChanged, which
 * hides the panels when a placement ends.
 */
#include "game/battle/input/TowerDefenseTouchInput.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/display/Screen.h"
#include "engine/input/Input.h"
#include "game/battle/input/CameraRig.h"
#include "game/battle/input/InputController.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/TowerPlacementGhost.h"
#include "game/ui/MovingCanvas.h"

namespace hb {

HB_REGISTER(TowerDefenseTouchInput) {
    type.Base<TouchInput>();
    type.Field("panAreaScreenPercentage", &TowerDefenseTouchInput::panAreaScreenPercentage);
    type.Field("confirmationButtons", &TowerDefenseTouchInput::confirmationButtons);
    type.Field("invalidButtons", &TowerDefenseTouchInput::invalidButtons);
    type.Method("OnTowerPlacementConfirmation", &TowerDefenseTouchInput::OnTowerPlacementConfirmation);
    type.Method("Cancel", &TowerDefenseTouchInput::Cancel);
}

namespace {

// A panel that is not set counts as off, and switching it does nothing, so a scene may leave
// either one out.
bool On(const Ref<MovingCanvas>& panel) { return panel && panel->canvasEnabled(); }
void Switch(const Ref<MovingCanvas>& panel, bool on) {
    if (panel) panel->setCanvasEnabled(on);
}

}  // namespace

void TowerDefenseTouchInput::OnCreate() { PanelsOff(); }

void TowerDefenseTouchInput::PanelsOff() {
    Switch(confirmationButtons, false);
    Switch(invalidButtons, false);
}

void TowerDefenseTouchInput::OnEnable() {
    TouchInput::OnEnable();
    m_GameUI = Owner().GetComponent<GameUI>();
    if (!m_GameUI) m_GameUI = GameUI::instance();
    InputController* c = InputController::instance();
    // The four subscriptions are made together or not at all, so the single flag m_Listening can
    // stand for all of them.
    if (GameUI* ui = m_GameUI.Get(); ui && c) {
        ui->stateChanged().Subscribe(this, &TowerDefenseTouchInput::OnStateChanged);
        ui->ghostBecameValid.Subscribe(this, &TowerDefenseTouchInput::OnGhostBecameValid);
        c->tapped.Subscribe(this, &TowerDefenseTouchInput::OnTap);
        c->startedDrag.Subscribe(this, &TowerDefenseTouchInput::OnStartDrag);
        m_Listening = true;
    }
    PanelsOff();
}

void TowerDefenseTouchInput::OnDisable() {
    TouchInput::OnDisable();
    GameUI* ui = m_GameUI.Get();
    InputController* c = InputController::instance();
    if (m_Listening && ui && c) {
        ui->stateChanged().Unsubscribe(this, &TowerDefenseTouchInput::OnStateChanged);
        ui->ghostBecameValid.Unsubscribe(this, &TowerDefenseTouchInput::OnGhostBecameValid);
        c->tapped.Unsubscribe(this, &TowerDefenseTouchInput::OnTap);
        c->startedDrag.Unsubscribe(this, &TowerDefenseTouchInput::OnStartDrag);
    }
    m_Listening = false;
    PanelsOff();
}

// Where the ghost is going rather than where its glide has got to this frame: a panel put
// beside it stays beside it once it stops.
Vector3 TowerDefenseTouchInput::GhostScreenPoint() const {
    const GameUI* ui = m_GameUI.Get();
    const TowerPlacementGhost* ghost = ui && ui->isBuilding() ? ui->currentGhost() : nullptr;
    // Without a camera or a ghost there is no point to give, and the result is zero; the ghost
    // exists only while building.
    if (!cameraRig || !ghost) return Vector3{0};
    // Until the ghost has been placed once, its present position is used instead of its target.
    return cameraRig->GetScreenPos(ghost->placedOnce() ? ghost->targetPosition() : ui->GetGhostPosition());
}

// Switches one panel on and the other off in the same call, so the player never sees both offers
// after it. The point is in screen coordinates.
void TowerDefenseTouchInput::ShowPanelFor(bool valid, Vector3 screenPoint) {
    const Ref<MovingCanvas>& shown = valid ? confirmationButtons : invalidButtons;
    Switch(valid ? confirmationButtons : invalidButtons, true);
    Switch(valid ? invalidButtons : confirmationButtons, false);
    if (shown) shown->TryMove(screenPoint);
}

void TowerDefenseTouchInput::OnFrame() {
    TouchInput::OnFrame();
    // Runs every frame rather than on drag events, so a finger held still near the edge can keep
    // the camera moving. The finger is looked up again by id, and if it is gone nothing pans. At
    // the default 0.2, a screen 1000 wide gives a margin of 200.
    if (m_DragPointer) {
        if (const InputController* c = InputController::instance()) {
            for (const auto& t : c->touches()) {
                if (t->touchId == *m_DragPointer) {
                    PanWithScreenCoordinates(t->currentPosition, panAreaScreenPercentage * Screen::Width(), panSpeed);
                }
            }
        }
    }
    GameUI* ui = m_GameUI.Get();
    if (!ui || !Input::GetKeyDown(Key::Escape)) return;
    // Only Building is cancelled by this key; while the ghost is being dragged the key has no
    // effect.
    if (ui->state() == HudState::Building) ui->CancelGhostPlacement();
    else if (ui->state() == HudState::Normal) {
        if (ui->isTowerSelected()) ui->DeselectTower();
        else ui->Pause();
    }
}

void TowerDefenseTouchInput::OnPress(PointerActionInfo& pointer) {
    TouchInput::OnPress(pointer);
    auto* touch = dynamic_cast<TouchInfo*>(&pointer);
    GameUI* ui = m_GameUI.Get();
    if (!touch || !ui || ui->state() != HudState::Building) return;
    // The press decides whether the finger holds the ghost. Recording its id here lets edge
    // panning begin before any drag has started.
    m_IsGhostSelected = ui->IsPointerOverGhost(*touch);
    if (m_IsGhostSelected) m_DragPointer = touch->touchId;
}

void TowerDefenseTouchInput::OnStartDrag(PointerActionInfo& pointer) {
    auto* touch = dynamic_cast<TouchInfo*>(&pointer);
    GameUI* ui = m_GameUI.Get();
    // The ghost must already be claimed, by OnPress or, for a tower dragged off the build menu, by
    // OnStateChanged. The latter knows no finger, so the id is recorded below.
    if (!touch || !ui || !m_IsGhostSelected || !ui->isBuilding()) return;
    ui->ChangeToDragMode();
    m_DragPointer = touch->touchId;
}

void TowerDefenseTouchInput::OnDrag(PointerActionInfo& pointer) {
    auto* touch = dynamic_cast<TouchInfo*>(&pointer);
    GameUI* ui = m_GameUI.Get();
    if (!touch || !ui) return;
    if (m_IsGhostSelected && ui->isBuilding()) ui->TryMoveGhost(*touch, false);
    if (ui->state() == HudState::BuildingWithDrag) {
        if (m_DragPointer && touch->touchId == *m_DragPointer) {
            ui->TryMoveGhost(*touch, false);
            // The panels stay hidden while the ghost travels; OnRelease brings the right one back.
            PanelsOff();
        }
    } else if (cameraRig) {
        DragPan(*touch);
        // Panning moves the ghost's place on the screen, so a visible panel has to follow it.
        const Vector3 ghost = GhostScreenPoint();
        if (On(confirmationButtons)) confirmationButtons->TryMove(ghost);
        if (On(invalidButtons)) invalidButtons->TryMove(ghost);
    }
}

void TowerDefenseTouchInput::OnRelease(PointerActionInfo& pointer) {
    auto* touch = dynamic_cast<TouchInfo*>(&pointer);
    GameUI* ui = m_GameUI.Get();
    if (!touch || !ui) return;
    // A finger lifted from a HUD control (the panels' own buttons) leaves the panels where
    // they are: moving them now would slide the button away before its click lands. A
    // finger that dragged a tower off the build menu started over the HUD too, but carries
    // the ghost.
    if (ui->isBuilding() && ui->currentGhost() && (!touch->startedOverUI || m_IsGhostSelected)) {
        // Both tests must pass: a free cell with too little money still shows the invalid panel.
        // The panel survives the return to Building on the next line, because OnStateChanged
        // leaves panels alone when coming from the drag state.
        ShowPanelFor(ui->IsGhostAtValidPosition() && ui->IsValidPurchase(), GhostScreenPoint());
        if (m_IsGhostSelected) ui->ReturnToBuildMode();
    }
    // Has to come before the flag is cleared below, or letting go of the ghost would also flick
    // the camera.
    if (!m_IsGhostSelected && cameraRig) ReleaseFlick(*touch);
    m_IsGhostSelected = false;
    // Another finger lifting must not end the edge panning of the one that holds the ghost.
    if (m_DragPointer && *m_DragPointer == touch->touchId) m_DragPointer.reset();
}

void TowerDefenseTouchInput::OnTap(PointerActionInfo& pointer) {
    auto* touch = dynamic_cast<TouchInfo*>(&pointer);
    GameUI* ui = m_GameUI.Get();
    if (!touch || !ui || touch->startedOverUI) return;
    if (ui->state() == HudState::Normal) {
        ui->SelectTowerOrNoneAt(*touch);
    } else if (ui->state() == HudState::Building) {
        // The ghost moves first, so that the validity asked for next is that of the tapped cell
        // and not of the old one.
        ui->TryMoveGhost(*touch, false);
        ShowPanelFor(ui->IsGhostAtValidPosition() && ui->IsValidPurchase(),
                     Vector3{touch->currentPosition.x, touch->currentPosition.y, 0});
    }
}

void TowerDefenseTouchInput::OnStateChanged(HudState previous, HudState current) {
    // A placement ended by anything but the panels' own buttons (the end of the battle, a
    // pause, the back key) takes its panels with it: they offer nothing outside it.
    if (current != HudState::Building && current != HudState::BuildingWithDrag) PanelsOff();
    // With no finger on the screen the change did not come from a touch, and the ghost is neither
    // centred nor claimed.
    if (Input::TouchCount() == 0) return;
    GameUI* ui = m_GameUI.Get();
    // A new placement, such as Normal to Building, starts at the centre. BuildingWithDrag to
    // Building is a finger letting go, and the ghost must stay where it was dropped.
    if (current == HudState::Building && previous != HudState::BuildingWithDrag && ui) {
        ui->MoveGhostToCenter();
        PanelsOff();
    } else if (current == HudState::BuildingWithDrag) {
        m_IsGhostSelected = true;
    }
}

void TowerDefenseTouchInput::OnGhostBecameValid() {
    // Swaps the panels only if the invalid one is showing; during a drag both are off and stay
    // off.
    if (On(invalidButtons) && !On(confirmationButtons)) ShowPanelFor(true, GhostScreenPoint());
}

void TowerDefenseTouchInput::OnTowerPlacementConfirmation() {
    Switch(confirmationButtons, false);
    GameUI* ui = m_GameUI.Get();
    // The position is tested again at the press, because the battle may have changed since the
    // panel appeared.
    if (ui && ui->isBuilding() && ui->IsGhostAtValidPosition()) ui->BuyTower();
}

void TowerDefenseTouchInput::Cancel() {
    if (GameUI* ui = m_GameUI.Get(); ui && ui->isBuilding()) ui->CancelGhostPlacement();
    // Done even when nothing is being built, so the button always clears the panels.
    PanelsOff();
}

}  // namespace hb
