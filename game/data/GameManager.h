#pragma once
// The game's long-lived manager, reached as GameManager::instance(). It checks every
// progress request against the level and horse catalogues: unknown ids are warned about
// and ignored (reads answer false or 0, nothing is saved); valid changes are written to
// the save file at once.
#include <string>

#include "engine/base/Ref.h"
#include "game/data/GameDataStore.h"
#include "game/data/GameManagerBase.h"
#include "game/data/LevelList.h"
#include "game/data/PlayerList.h"

namespace hb {

class GameManager : public GameManagerBase<GameManager, GameDataStore> {
public:
    // Authored catalogues.
    Ref<LevelList> levelList;
    Ref<PlayerList> playerList;

    void CompleteLevel(const std::string& levelId, int32_t starsEarned);
    [[nodiscard]] bool IsLevelCompleted(const std::string& levelId) const;
    [[nodiscard]] int32_t GetStarsForLevel(const std::string& levelId) const;
    [[nodiscard]] bool IsPlayerUnlocked(const std::string& playerId) const;
    // Does not touch coins: the caller subtracts the price first.
    void UnlockPlayer(const std::string& playerId);
    void SelectPlayer(const std::string& playerId);
    // The catalogue level whose scene is active now; null outside catalogue levels.
    [[nodiscard]] const LevelItem* GetLevelForCurrentScene() const;

protected:
    // Keeps the screen awake, then registers and loads (or resets) the save.
    void OnCreate() override;

private:
    [[nodiscard]] bool HasLevel(const std::string& levelId) const;
    [[nodiscard]] bool HasPlayer(const std::string& playerId) const;
};

}  // namespace hb
