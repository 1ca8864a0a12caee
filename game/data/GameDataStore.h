#pragma once
// The player's saved progress: completed levels with their best stars, unlocked horses
// and the last chosen horse, on top of volumes, coins and gems. None of these operations
// saves; the game manager does. Each id occurs at most once in its list, and entries are
// never removed nor their stars lowered.
//
// Saved as one JSON object with the keys, in order: masterVolume, sfxVolume,
// musicVolume, currency, gems, completedLevels, unlockedPlayers, selectedPlayer.
#include <string>
#include <vector>

#include "game/data/GameDataStoreBase.h"
#include "game/data/LevelSaveData.h"
#include "game/data/PlayerSaveData.h"

namespace hb {

class GameDataStore final : public GameDataStoreBase {
public:
    std::vector<LevelSaveData> completedLevels;  // in order of first completion
    std::vector<PlayerSaveData> unlockedPlayers;  // in order of unlocking
    std::string selectedPlayer;                  // empty until a horse is chosen

    void PreSave() override;
    void PostLoad() override;

    // Keeps the best star count per level; a new level is appended.
    void CompleteLevel(const std::string& levelId, int32_t starsEarned);
    // True for any entry, 0 stars included.
    [[nodiscard]] bool IsLevelCompleted(const std::string& levelId) const;
    // 0 when the level has no entry.
    [[nodiscard]] int32_t GetNumberOfStarForLevel(const std::string& levelId) const;
    [[nodiscard]] bool IsPlayerUnlocked(const std::string& playerId) const;
    void UnlockPlayer(const std::string& playerId);
    // Always records the id: the caller (the player-select screen) passes only horses
    // that may be ridden, and the save should name the one chosen last.
    void SelectPlayer(const std::string& playerId);
};

void WriteRecord(RecordJson& out, const GameDataStore& record);
// Missing keys keep the fresh-record defaults; a value of the wrong type throws.
void ReadRecord(const RecordJson& in, GameDataStore& record);

}  // namespace hb
