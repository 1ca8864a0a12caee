/*
 * Keeps progress as two lists of id and star entries and converts the whole record to and from
 * JSON. Lookups go through FindEntry, a linear search by id, and the changing methods use it to
 * update or skip an existing entry rather than append a second. WriteRecord and ReadRecord share
 * the entry helpers, so levels and players have the same JSON shape.
 */
#include "game/data/GameDataStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace hb {

namespace {

// Gives the end iterator when no entry has the id; an iterator from here must not be used after an
// append to the list.
template <typename Entry>
auto FindEntry(std::vector<Entry>& list, const std::string& id) {
    return std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.id == id; });
}
template <typename Entry>
auto FindEntry(const std::vector<Entry>& list, const std::string& id) {
    return std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.id == id; });
}

template <typename Entry>
RecordJson WriteEntries(const std::vector<Entry>& list) {
    RecordJson array = RecordJson::array();
    for (const Entry& e : list) {
        RecordJson item = RecordJson::object();
        item["id"] = e.id;
        item["numberOfStars"] = e.numberOfStars;
        array.push_back(std::move(item));
    }
    return array;
}

// A missing key leaves the list as it was, while a present but empty array clears it. Entries are
// appended in file order.
template <typename Entry>
void ReadEntries(const RecordJson& in, const char* key, std::vector<Entry>& list) {
    const RecordJson* array = FindArray(in, key);
    if (!array) return;
    list.clear();
    for (const RecordJson& item : *array) {
        RequireObject(item, key);
        // A new entry for each item, so a field absent from one keeps its default instead of the
        // previous item's value.
        Entry e;
        ReadField(item, "id", e.id);
        ReadField(item, "numberOfStars", e.numberOfStars);
        list.push_back(std::move(e));
    }
}

}  // namespace

void GameDataStore::PreSave() { Log::Info("[GAME] Saving Game"); }
void GameDataStore::PostLoad() { Log::Info("[GAME] Loaded Game"); }

void GameDataStore::CompleteLevel(const std::string& levelId, int32_t starsEarned) {
    auto it = FindEntry(completedLevels, levelId);
    // A level stored with 2 stars stays at 2 after a run worth 1 and rises to 3 after a run worth
    // 3.
    if (it != completedLevels.end()) it->numberOfStars = std::max(it->numberOfStars, starsEarned);
    else completedLevels.emplace_back(levelId, starsEarned);
}

bool GameDataStore::IsLevelCompleted(const std::string& levelId) const {
    return FindEntry(completedLevels, levelId) != completedLevels.end();
}

int32_t GameDataStore::GetNumberOfStarForLevel(const std::string& levelId) const {
    auto it = FindEntry(completedLevels, levelId);
    // The answer 0 also fits a level completed without stars; IsLevelCompleted tells the two
    // apart.
    return it == completedLevels.end() ? 0 : it->numberOfStars;
}

bool GameDataStore::IsPlayerUnlocked(const std::string& playerId) const {
    return FindEntry(unlockedPlayers, playerId) != unlockedPlayers.end();
}

void GameDataStore::UnlockPlayer(const std::string& playerId) {
    // Unlocking again changes nothing, so the existing entry keeps its stars and its place in the
    // list.
    if (!IsPlayerUnlocked(playerId)) unlockedPlayers.emplace_back(playerId, 0);
}

void GameDataStore::SelectPlayer(const std::string& playerId) { selectedPlayer = playerId; }

void WriteRecord(RecordJson& out, const GameDataStore& record) {
    WriteBaseFields(out, record);
    // These key names must match the ones in ReadRecord: a renamed key would count as missing
    // there and its data would be dropped without an error.
    out["completedLevels"] = WriteEntries(record.completedLevels);
    out["unlockedPlayers"] = WriteEntries(record.unlockedPlayers);
    out["selectedPlayer"] = record.selectedPlayer;
}

void ReadRecord(const RecordJson& in, GameDataStore& record) {
    ReadBaseFields(in, record);
    ReadEntries(in, "completedLevels", record.completedLevels);
    ReadEntries(in, "unlockedPlayers", record.unlockedPlayers);
    ReadField(in, "selectedPlayer", record.selectedPlayer);
}

}  // namespace hb
