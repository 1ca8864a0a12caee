#include "game/battle/ui/PlayerBaseHealth.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/level/PlayerHomeBase.h"

namespace hb {

HB_REGISTER(PlayerBaseHealth) {
    type.Base<Component>();
    type.Field("display", &PlayerBaseHealth::display);
}

// The total is shown, so a hit on any base must refresh it, not only one on the first;
// healthChanged also covers a base healed or refilled.
void PlayerBaseHealth::OnStart() {
    LevelManager* level = LevelManager::instance();
    if (!level) return;
    for (const auto& entry : level->playerHomeBases()) {
        if (PlayerHomeBase* base = entry.Get()) {
            m_Bases.emplace_back(base);
            base->configuration.healthChanged.Subscribe(this, &PlayerBaseHealth::BaseHealthChanged);
        }
    }
    Show();
}

void PlayerBaseHealth::OnDestroy() {
    for (const auto& entry : m_Bases)
        if (DamageableBehaviour* base = entry.Get())
            base->configuration.healthChanged.Unsubscribe(this, &PlayerBaseHealth::BaseHealthChanged);
    m_Bases.clear();
}

void PlayerBaseHealth::Show() {
    LevelManager* level = LevelManager::instance();
    if (TextLabel* label = display.Get(); label && level) label->text = FormatFloat(level->GetAllHomeBasesHealth());
}

}  // namespace hb
