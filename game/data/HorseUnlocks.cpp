/*
 * Answers and records whether a horse is unlocked by translating between its catalogue index,
 * which keys the preference flag, and its id, which keys the save file. Without a game manager,
 * calls by index still work on the preference alone, while calls by id find no index and so answer
 * false or store nothing.
 */
#include "game/data/HorseUnlocks.h"

#include "engine/services/Preferences.h"
#include "game/data/GameManager.h"

namespace hb {

namespace {

GameManager* Manager() { return GameManager::instanceExists() ? GameManager::instance() : nullptr; }

// The catalogue id at a stable index, or empty.
std::string IdAt(int index) {
    GameManager* manager = Manager();
    PlayerList* players = manager ? manager->playerList.Get() : nullptr;
    if (!players || index < 0 || index >= players->Count()) return {};
    return (*players)[index].id;
}

int IndexOf(const std::string& playerId) {
    GameManager* manager = Manager();
    PlayerList* players = manager ? manager->playerList.Get() : nullptr;
    if (!players) return -1;
    for (int i = 0; i < players->Count(); ++i)
        if ((*players)[i].id == playerId) return i;
    return -1;
}

}  // namespace

// With objectName "Horse" and index 2 the key is "LockedHorse2". Despite the word in the key, a
// non-zero value means unlocked.
std::string HorseUnlocks::StableKey(const std::string& objectName, int index) {
    return "Locked" + objectName + std::to_string(index);
}

bool HorseUnlocks::IsUnlockedAt(const std::string& objectName, int index) {
    if (Preferences::GetInt(StableKey(objectName, index)) != 0) return true;
    const std::string id = IdAt(index);
    // IdAt returns a non-empty id only after finding a manager, so Manager() is not tested for
    // null again here.
    return !id.empty() && Manager()->IsPlayerUnlocked(id);
}

void HorseUnlocks::UnlockAt(const std::string& objectName, int index) {
    Preferences::SetInt(StableKey(objectName, index), 1);
    const std::string id = IdAt(index);
    if (!id.empty() && !Manager()->IsPlayerUnlocked(id)) Manager()->UnlockPlayer(id);
}

bool HorseUnlocks::IsUnlocked(const std::string& playerId) {
    GameManager* manager = Manager();
    if (manager && manager->IsPlayerUnlocked(playerId)) return true;
    const int index = IndexOf(playerId);
    return index >= 0 && Preferences::GetInt(StableKey(k_StableObjectName, index)) != 0;
}

void HorseUnlocks::Unlock(const std::string& playerId) {
    if (GameManager* manager = Manager()) manager->UnlockPlayer(playerId);
    const int index = IndexOf(playerId);
    if (index >= 0) Preferences::SetInt(StableKey(k_StableObjectName, index), 1);
}

}  // namespace hb
