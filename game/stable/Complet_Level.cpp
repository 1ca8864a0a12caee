/*
 * Finds the catalogue level that belongs to the active scene, then passes the star count to
 * GameManager twice, once as the level's result and once as coins. Without a GameManager nothing
 * happens.
 */
#include "game/stable/Complet_Level.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "game/data/GameManager.h"

namespace hb {

HB_REGISTER(Complet_Level) {
    type.Base<Component>();
    type.Method("LevelComplete", &Complet_Level::LevelComplete);
}

void Complet_Level::LevelComplete(int32_t stars) {
    if (!GameManager::instanceExists()) return;
    GameManager& manager = *GameManager::instance();
    const LevelItem* level = manager.GetLevelForCurrentScene();
    if (!level) {
        Log::Warning("[LEVEL] '{}' is not a level of the catalogue; nothing is recorded or paid",
                     Engine::Current().Scenes().ActiveSceneName());
        return;
    }
    // With 5 stars the count is 3 and 30 coins are paid; with -1 it is 0, so CompleteLevel still
    // runs but no coins are added.
    const int32_t counted = std::clamp(stars, 0, k_MaxStars);
    if (counted != stars) Log::Warning("[LEVEL] {} stars counted as {}", stars, counted);
    manager.CompleteLevel(level->id, counted);
    manager.AddCurrency(counted * k_CoinsPerStar);
}

}  // namespace hb
