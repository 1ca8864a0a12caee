/*
 * Shows one tower's price and icon, and switches its button on or off by whether the player can
 * pay. InitializeButton binds the tower, the click and the currency event; from then on each
 * change of money runs UpdateButton. Clicks, and drags that leave the button, are raised as events
 * carrying the tower, and the sidebar decides what they do. OnDestroy removes both callbacks,
 * since they capture this.
 */
#include "game/battle/ui/TowerSpawnButton.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/towers/Tower.h"
#include "game/battle/towers/TowerLevel.h"
#include "game/battle/towers/TowerLevelData.h"

namespace hb {

HB_REGISTER(TowerSpawnButton) {
    type.Base<Component>();
    type.Field("buttonText", &TowerSpawnButton::buttonText);
    type.Field("towerIcon", &TowerSpawnButton::towerIcon);
    type.Field("buyButton", &TowerSpawnButton::buyButton);
    type.Field("energyIcon", &TowerSpawnButton::energyIcon);
    type.Field("energyDefaultColor", &TowerSpawnButton::energyDefaultColor);
    type.Field("energyInvalidColor", &TowerSpawnButton::energyInvalidColor);
}

void TowerSpawnButton::OnCreate() { m_RectTransform = Owner().GetComponent<UiRect>(); }

void TowerSpawnButton::OnDestroy() {
    if (m_Currency && m_Level.Get()) m_Currency->currencyChanged.Unsubscribe(m_CurrencyToken);
    if (Button* b = buyButton.Get(); b && m_ClickToken) b->onClick.RemoveAction(m_ClickToken);
}

void TowerSpawnButton::InitializeButton(Tower* towerData) {
    m_Tower = towerData;
    const TowerLevel* first = towerData && !towerData->levels.empty() ? towerData->levels.front().Get() : nullptr;
    if (first) {
        if (TextLabel* label = buttonText.Get()) label->text = std::to_string(first->cost());
        if (Image* icon = towerIcon.Get(); icon && first->levelData) icon->sprite = first->levelData->icon;
    } else {
        Log::Warning("[Tower Spawn Button] No level data for tower");
    }
    // A zero token means no action was added yet, so a second call does not make one click raise
    // twice. The action reads m_Tower when clicked and so follows a later change of tower.
    if (Button* b = buyButton.Get(); b && !m_ClickToken) {
        m_ClickToken = b->onClick.AddAction([this] { buttonTapped.Raise(m_Tower.Get()); });
    }
    if (LevelManager* level = LevelManager::instance()) {
        m_Level = level;
        m_Currency = &level->currency();
        m_CurrencyToken = m_Currency->currencyChanged.Subscribe([this] { UpdateButton(); });
    } else {
        Log::Warning("[Tower Spawn Button] No level manager to get currency object");
    }
    // A button with no level data has no price: it is never offered.
    if (!first) {
        if (Button* b = buyButton.Get()) b->interactable = false;
        return;
    }
    // The event tells only of later changes, so the opening money is tested here.
    UpdateButton();
}

void TowerSpawnButton::UpdateButton() {
    Tower* t = m_Tower.Get();
    Button* b = buyButton.Get();
    if (!m_Currency || !t || !b || t->levels.empty()) return;
    const bool affordable = m_Currency->CanAfford(t->purchaseCost());
    // Acts only when the answer differs from the button's present state: with a price of 50, going
    // from 40 to 60 switches it on, and 60 to 70 changes nothing.
    if (affordable && !b->interactable) {
        b->interactable = true;
        if (Image* e = energyIcon.Get()) e->color = energyDefaultColor;
    } else if (!affordable && b->interactable) {
        b->interactable = false;
        if (Image* e = energyIcon.Get()) e->color = energyInvalidColor;
    }
}

void TowerSpawnButton::OnDrag(const PointerEvent& event) {
    UiRect* rect = m_RectTransform.Get();
    // Raised on each drag event outside the rectangle, not once per drag; the sidebar acts on it
    // only while the HUD is Normal.
    if (rect && !rect->ContainsScreenPoint(event.position)) draggedOff.Raise(m_Tower.Get());
}

}  // namespace hb
