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

void PlayerBaseHealth::OnStart() {
    LevelManager* level = LevelManager::instance();
    if (!level) return;
    if (!level->playerHomeBases().empty()) {
        if (PlayerHomeBase* base = level->playerHomeBases().front().Get()) {
            m_Base = base;
            m_Token = base->configuration.damaged.Subscribe([this](HealthChangeInfo) { Show(); });
        }
    }
    Show();
}

void PlayerBaseHealth::OnDestroy() {
    if (DamageableBehaviour* base = m_Base.Get()) base->configuration.damaged.Unsubscribe(m_Token);
}

void PlayerBaseHealth::Show() {
    LevelManager* level = LevelManager::instance();
    if (TextLabel* label = display.Get(); label && level) label->text = FormatFloat(level->GetAllHomeBasesHealth());
}

}  // namespace hb
