/*
 * Puts a catalogue check in front of the progress record: methods taking an id ask HasLevel or
 * HasPlayer first, and a listed id goes on to m_DataStore. Changes are followed by SaveData, which
 * writes the whole record, while reads leave the file alone. OnCreate must run before them, since
 * the base's LoadData creates m_DataStore.
 */
#include "game/data/GameManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/services/ScreenSleep.h"
#include "engine/content/OptionalFieldCodec.h"

namespace hb {

HB_REGISTER(GameManager) {
    type.Base<Component>();
    // These four members belong to the base template, so the member pointer's type names that
    // base, not GameManager; hence the field type is spelled out, unlike for the two lists below.
    type.Field<Ref<AudioMixer>>("gameMixer", &GameManager::gameMixer);
    type.Field<std::optional<std::string>>("masterVolumeParameter", &GameManager::masterVolumeParameter);
    type.Field<std::optional<std::string>>("sfxVolumeParameter", &GameManager::sfxVolumeParameter);
    type.Field<std::optional<std::string>>("musicVolumeParameter", &GameManager::musicVolumeParameter);
    type.Field("levelList", &GameManager::levelList);
    type.Field("playerList", &GameManager::playerList);
}

void GameManager::OnCreate() {
    // Set before the base call, which loads the save and can throw when a fresh record cannot be
    // written.
    ScreenSleep::SetTimeout(ScreenSleep::NeverSleep);
    GameManagerBase::OnCreate();
}

bool GameManager::HasLevel(const std::string& levelId) const {
    const LevelList* list = levelList.Get();
    // A null list holds no ids, so each level is then refused.
    return list && list->ContainsKey(levelId);
}

bool GameManager::HasPlayer(const std::string& playerId) const {
    const PlayerList* list = playerList.Get();
    return list && list->ContainsKey(playerId);
}

void GameManager::CompleteLevel(const std::string& levelId, int32_t starsEarned) {
    if (!HasLevel(levelId)) {
        Log::Warning("[GAME] Cannot complete level with id = {}. Not in level list", levelId);
        return;
    }
    // The record changes before the write, so with saving blocked the level still counts for this
    // run.
    m_DataStore->CompleteLevel(levelId, starsEarned);
    SaveData();
}

bool GameManager::IsLevelCompleted(const std::string& levelId) const {
    // A level dropped from the catalogue answers false even if the save still lists it.
    if (!HasLevel(levelId)) {
        Log::Warning("[GAME] Cannot check if level with id = {} is completed. Not in level list", levelId);
        return false;
    }
    return m_DataStore->IsLevelCompleted(levelId);
}

int32_t GameManager::GetStarsForLevel(const std::string& levelId) const {
    if (!HasLevel(levelId)) {
        Log::Warning("[GAME] Cannot check if level with id = {} is completed. Not in level list", levelId);
        return 0;
    }
    return m_DataStore->GetNumberOfStarForLevel(levelId);
}

bool GameManager::IsPlayerUnlocked(const std::string& playerId) const {
    if (!HasPlayer(playerId)) {
        Log::Warning("[GAME] Cannot check if player with id = {} is unlocked. Not in player list", playerId);
        return false;
    }
    return m_DataStore->IsPlayerUnlocked(playerId);
}

void GameManager::UnlockPlayer(const std::string& playerId) {
    if (!HasPlayer(playerId)) {
        Log::Warning("[GAME] Cannot unlock player with id = {}. Not in player list", playerId);
        return;
    }
    m_DataStore->UnlockPlayer(playerId);
    SaveData();
}

void GameManager::SelectPlayer(const std::string& playerId) {
    if (!HasPlayer(playerId)) {
        Log::Warning("[GAME] Cannot select player with id = {}. Not in player list", playerId);
        return;
    }
    m_DataStore->SelectPlayer(playerId);
    SaveData();
}

const LevelItem* GameManager::GetLevelForCurrentScene() const {
    const LevelList* list = levelList.Get();
    if (!list) return nullptr;
    // The result points into the list's own levels; when two share a scene, the lower index wins.
    return list->GetLevelByScene(Engine::Current().Scenes().ActiveSceneName());
}

}  // namespace hb
