/*
 * Fills the build menu by copying a template button for the towers in the level's library, then
 * turns taps and off-button drags into the HUD's build and drag modes. The copies are made in
 * OnStart and kept as references, so OnDestroy can undo both subscriptions on those still alive.
 * Starting a wave and adding money go straight to the level manager.
 */
#include "game/battle/ui/BuildSidebar.h"

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/Copy.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/towers/TowerLibrary.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/ui/TowerSpawnButton.h"

namespace hb {

HB_REGISTER(BuildSidebar) {
    type.Base<Component>();
    type.Field("towerSpawnButton", &BuildSidebar::towerSpawnButton);
    type.Method("StartWaveButtonPressed", &BuildSidebar::StartWaveButtonPressed);
}

void BuildSidebar::OnStart() {
    LevelManager* level = LevelManager::instance();
    if (!level || !level->towerLibrary) {
        Log::Error("[UI] No level manager for tower list");
        return;
    }
    if (!towerSpawnButton) return;
    for (const auto& tower : *level->towerLibrary) {
        // A null tower still gets a button; InitializeButton then sets it not interactable.
        TowerSpawnButton& button = CopyOf(*towerSpawnButton, &Owner());
        button.InitializeButton(tower.Get());
        button.buttonTapped.Subscribe(this, &BuildSidebar::OnButtonTapped);
        button.draggedOff.Subscribe(this, &BuildSidebar::OnButtonDraggedOff);
        m_Buttons.emplace_back(&button);
    }
}

void BuildSidebar::OnDestroy() {
    for (const auto& ref : m_Buttons) {
        if (TowerSpawnButton* button = ref.Get()) {
            button->buttonTapped.Unsubscribe(this, &BuildSidebar::OnButtonTapped);
            button->draggedOff.Unsubscribe(this, &BuildSidebar::OnButtonDraggedOff);
        }
    }
}

void BuildSidebar::OnButtonTapped(Tower* towerData) {
    GameUI* ui = GameUI::instance();
    if (!ui || !towerData) return;
    // Cancelling first lets one tap swap the tower being placed. The state is read afterwards, so
    // a HUD that is not back to Normal ignores the tap.
    if (ui->isBuilding()) ui->CancelGhostPlacement();
    if (ui->state() == HudState::Normal) ui->SetToBuildMode(towerData);
}

void BuildSidebar::OnButtonDraggedOff(Tower* towerData) {
    GameUI* ui = GameUI::instance();
    // Unlike a tap, a drag does not replace a placement under way.
    if (ui && towerData && ui->state() == HudState::Normal) ui->SetToDragMode(towerData);
}

void BuildSidebar::StartWaveButtonPressed() {
    if (LevelManager* level = LevelManager::instance()) level->BuildingCompleted();
}

void BuildSidebar::AddCurrency(int32_t amount) {
    if (LevelManager* level = LevelManager::instance()) level->currency().AddCurrency(amount);
}

}  // namespace hb
