/*
 * Moves a level's earnings into the game manager's balance when the level ends. OnStart subscribes
 * one handler to both outcomes, and OnDestroy removes it from the same level object. With no level
 * manager at start, nothing is ever paid.
 */
#include "game/levels/CoinsPayout.h"

#include "engine/content/TypeRegistry.h"

#include <string>

#include "game/data/GameManager.h"

namespace hb {

HB_REGISTER(CoinsPayout) {
    type.Base<Component>();
    type.Field("label", &CoinsPayout::label);
}

void CoinsPayout::OnStart() {
    if (!LevelManagerNew::instanceExists()) return;
    m_Level = LevelManagerNew::instance();
    m_Level->levelCompleted.Subscribe(this, &CoinsPayout::Payout);
    m_Level->levelFailed.Subscribe(this, &CoinsPayout::Payout);
}

void CoinsPayout::OnDestroy() {
    if (LevelManagerNew* level = m_Level.Get()) {
        level->levelCompleted.Unsubscribe(this, &CoinsPayout::Payout);
        level->levelFailed.Unsubscribe(this, &CoinsPayout::Payout);
    }
}

void CoinsPayout::Payout() {
    LevelManagerNew* level = m_Level.Get();
    // The paid flag is set only once a currency is found, so an early return does not use up the
    // payout.
    if (m_Paid || !level || !level->currency()) return;
    m_Paid = true;
    const int32_t coins = level->currency()->currentCurrency();
    // Zero coins skip the balance but still show "0" on the label.
    if (coins > 0 && GameManager::instanceExists()) GameManager::instance()->AddCurrency(coins);
    if (TextLabel* text = label.Get()) text->text = std::to_string(coins);
}

}  // namespace hb
