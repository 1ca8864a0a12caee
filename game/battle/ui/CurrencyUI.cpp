/*
 * Writes the level's current money into a label at start and again on each currencyChanged, until
 * OnDestroy unsubscribes.
 */
#include "game/battle/ui/CurrencyUI.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "game/battle/level/LevelManager.h"

namespace hb {

HB_REGISTER(CurrencyUI) {
    type.Base<Component>();
    type.Field("display", &CurrencyUI::display);
}

void CurrencyUI::OnStart() {
    LevelManager* level = LevelManager::instance();
    if (!level) {
        Log::Error("[UI] No level manager to get currency from");
        return;
    }
    m_Level = level;
    m_Currency = &level->currency();
    // The event reports only later changes, so the opening amount is shown by hand.
    Show();
    m_Token = m_Currency->currencyChanged.Subscribe([this] { Show(); });
}

void CurrencyUI::OnDestroy() {
    if (m_Currency && m_Level.Get()) m_Currency->currencyChanged.Unsubscribe(m_Token);
}

void CurrencyUI::Show() {
    // Runs only after OnStart has set m_Currency, which is therefore not checked here.
    if (TextLabel* label = display.Get()) label->text = std::to_string(m_Currency->currentCurrency());
}

}  // namespace hb
