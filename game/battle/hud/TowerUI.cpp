/*
 * Shows, fills, positions and hides the panel for whichever tower the HUD has selected. GameUI's
 * selection event drives Show and Hide, and a game over hides the panel as well. While the panel
 * is up, a currency subscription keeps the upgrade button in step with what the player can afford.
 * Clicks change no tower here: they are passed to GameUI, which acts on its own selection.
 */
#include "game/battle/hud/TowerUI.h"

#include <algorithm>
#include <cctype>

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/display/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/battle/towers/Tower.h"
#include "game/battle/towers/TowerLevel.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/LevelCurrency.h"
#include "game/battle/hud/TowerInfoDisplay.h"

namespace hb {

HB_REGISTER(TowerUI) {
    type.Base<Component>();
    type.Field("upgradeDescription", &TowerUI::upgradeDescription);
    type.Field("sellButton", &TowerUI::sellButton);
    type.Field("upgradeButton", &TowerUI::upgradeButton);
    type.Field("towerInfoDisplay", &TowerUI::towerInfoDisplay);
    type.Field("panelRectTransform", &TowerUI::panelRectTransform);
    type.Field("confirmationButtons", &TowerUI::confirmationButtons);
    type.Method("UpgradeButtonClick", &TowerUI::UpgradeButtonClick);
    type.Method("SellButtonClick", &TowerUI::SellButtonClick);
}

void TowerUI::OnCreate() { m_Canvas = Owner().GetComponent<Canvas>(); }

void TowerUI::OnStart() {
    m_GameCamera = Camera::Main();
    if (Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(false);
    // One flag covers both HUD subscriptions, so OnDestroy removes them only if they were made.
    if (GameUI* ui = GameUI::instance(); ui && !m_SubscribedToHud) {
        ui->selectionChanged.Subscribe(this, &TowerUI::OnUISelectionChanged);
        ui->stateChanged().Subscribe(this, &TowerUI::OnStateChanged);
        m_SubscribedToHud = true;
    }
}

void TowerUI::OnDestroy() {
    // The HUD may be destroyed before this panel, so its events are touched only while it is still
    // alive.
    if (GameUI* ui = GameUI::instance(); ui && m_SubscribedToHud && ui->IsAlive()) {
        ui->selectionChanged.Unsubscribe(this, &TowerUI::OnUISelectionChanged);
        ui->stateChanged().Unsubscribe(this, &TowerUI::OnStateChanged);
    }
    Unsubscribe();
}

void TowerUI::OnDisable() { Unsubscribe(); }

void TowerUI::Unsubscribe() {
    // The flag lets Hide, OnDisable and OnDestroy call this in any order: after the first call the
    // token is spent and the rest return here.
    if (!m_SubscribedToCurrency) return;
    if (Currency* currency = LevelCurrency()) currency->currencyChanged.Unsubscribe(m_CurrencyToken);
    m_SubscribedToCurrency = false;
}

void TowerUI::Show(Tower* tower) {
    if (!tower) return;
    // Place and RefreshUpgradeButton read m_Tower instead of taking a parameter, so it has to be
    // set before either is called.
    m_Tower = tower;
    Place();
    if (Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(true);
    if (Button* sell = sellButton.Get()) sell->Owner().SetActive(tower->GetSellLevel() > 0);
    if (Button* upgrade = upgradeButton.Get()) {
        RefreshUpgradeButton();
        upgrade->Owner().SetActive(!tower->isAtMaxLevel());
        if (!tower->isAtMaxLevel() && upgradeDescription) {
            // The check for the last level keeps this index in range: a tower at level 0 reads
            // levels[1]. An empty reference gives an empty description.
            TowerLevel* next = tower->levels[static_cast<size_t>(tower->currentLevel()) + 1].Get();
            std::string text = next ? next->upgradeDescription() : std::string();
            // toupper accepts only EOF and values that fit an unsigned char; a plain char could
            // arrive negative for bytes above 127.
            std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
            upgradeDescription->text = std::move(text);
        }
    }
    // One subscription serves successive towers. Showing another without a Hide between keeps it,
    // and the callback looks up m_Tower each time it runs.
    if (Currency* currency = LevelCurrency(); currency && !m_SubscribedToCurrency) {
        m_CurrencyToken = currency->currencyChanged.Subscribe([this] { RefreshUpgradeButton(); });
        m_SubscribedToCurrency = true;
    }
    if (TowerInfoDisplay* info = towerInfoDisplay.Get()) info->Show(*tower);
    for (const auto& b : confirmationButtons) {
        if (SceneObject* o = b.Get()) o->SetActive(false);
    }
}

void TowerUI::Hide() {
    m_Tower = nullptr;
    if (GameUI* ui = GameUI::instance()) ui->HideRadiusVisualizer();
    if (Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(false);
    Unsubscribe();
}

void TowerUI::RefreshUpgradeButton() {
    Tower* tower = m_Tower.Get();
    Button* upgrade = upgradeButton.Get();
    Currency* currency = LevelCurrency();
    if (!tower || !upgrade) return;
    // Without a currency the button is unusable.
    upgrade->interactable = currency && currency->CanAfford(tower->GetCostForNextLevel());
}

void TowerUI::Place() {
    Tower* tower = m_Tower.Get();
    Camera* camera = m_GameCamera.Get();
    UiRect* panel = panelRectTransform.Get();
    if (!tower || !camera || !panel) return;
    const Vector3 screen = camera->WorldToScreenPoint(tower->Owner().GetTransform().Position());
    panel->MovePivotToScreenPoint({screen.x, screen.y});
    // A tower near the edge of the view still gets its whole panel, buttons included: with
    // no room above the tower the panel hangs below it (as far below as it stood above),
    // and what still sticks out is pushed back on screen.
    const Rect r = panel->ScreenRect();
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    float y = r.y;
    // With a screen 1080 high, a tower at 900 and a panel 200 high starting at 950, the top would
    // be at 1150. The panel moves to 900 - 50 - 200 = 650, so its top ends 50 below the tower.
    if (y + r.height > height && y >= screen.y) y = screen.y - (y - screen.y) - r.height;
    // The inner max keeps the upper limit from falling below 0, which clamp does not allow; a
    // panel wider than the screen starts at 0.
    const float x = std::clamp(r.x, 0.0f, std::max(0.0f, width - r.width));
    y = std::clamp(y, 0.0f, std::max(0.0f, height - r.height));
    // The pivot already stands at the tower's screen point, so adding the rectangle's shift to
    // that point moves the panel by the same amount.
    if (x != r.x || y != r.y) panel->MovePivotToScreenPoint({screen.x + x - r.x, screen.y + y - r.y});
}

// The tower or the camera may have moved since the last frame. Once Hide has cleared m_Tower,
// Place returns at once.
void TowerUI::OnFrame() { Place(); }

void TowerUI::OnUISelectionChanged(Tower* tower) {
    if (tower) Show(tower);
    else Hide();
}

void TowerUI::OnStateChanged(HudState, HudState current) {
    if (current == HudState::GameOver) Hide();
}

// The buttons are inert wherever the HUD would refuse them (a placement, a pause, the
// end): a press that reaches a panel still on screen then does nothing rather than fail.
GameUI* TowerUI::HudThatActs() {
    GameUI* ui = GameUI::instance();
    return ui && ui->state() == HudState::Normal && ui->isTowerSelected() ? ui : nullptr;
}

void TowerUI::UpgradeButtonClick() {
    if (GameUI* ui = HudThatActs()) ui->UpgradeSelectedTower();
}

void TowerUI::SellButtonClick() {
    if (GameUI* ui = HudThatActs()) ui->SellSelectedTower();
}

}  // namespace hb
