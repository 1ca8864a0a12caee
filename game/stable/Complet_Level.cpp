#include "game/stable/Complet_Level.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "game/data/GameManager.h"

namespace hb {

HB_REGISTER(Complet_Level) {
    type.Base<Component>();
    type.Method("LevelComplete", &Complet_Level::LevelComplete);
}

void Complet_Level::LevelComplete(int32_t stars) {
    if (!GameManager::instanceExists()) {
        Log::Warning("[GAME] No game manager to record the completed level");
        return;
    }
    GameManager& manager = *GameManager::instance();
    const LevelItem* level = manager.GetLevelForCurrentScene();
    if (!level) {
        Log::Error("[GAME] Cannot complete the scene \"{}\": it is not in the level list",
                   Engine::Current().Scenes().ActiveSceneName());
        return;
    }
    manager.CompleteLevel(level->id, stars);
    manager.AddCurrency(stars * k_CoinsPerStar);
}

}  // namespace hb
