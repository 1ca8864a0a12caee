// The save file as found in the data directory, loaded by the game manager the way a
// scene creates it, changed, and loaded again: whatever the file held, the manager
// starts, and what it wrote reads back.
//
// The first byte of an input chooses its form: even, the rest is the record's text,
// encrypted here with this device's key (so the fuzzer reaches the record reader past
// the cipher); odd, the rest is the file's bytes as they are.
#include <string>

#include "engine/content/Content.h"
#include "engine/services/Crypto.h"
#include "game/data/GameManager.h"
#include "game/data/LevelList.h"
#include "game/data/PlayerList.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/FuzzWorld.h"

namespace hb::fuzz {

namespace {

using Saver = EncryptedJsonSaver<GameDataStore>;

void WriteSave(const std::string& file, std::span<const uint8_t> input) {
    if (input.empty()) return;  // no save at all
    std::span<const uint8_t> rest = input.subspan(1);
    if (input[0] % 2 == 1) return WriteFile(file, rest);
    const crypto::Bytes iv(Saver::k_InitializationVectorLength, 0);
    crypto::Bytes bytes = iv;
    const crypto::Bytes cipher = crypto::EncryptAes256Cbc(rest, Saver::DeriveKey(), iv);
    bytes.insert(bytes.end(), cipher.begin(), cipher.end());
    WriteFile(file, bytes);
}

GameManager& StartManager(Engine& engine) {
    SceneObject& object = engine.CreateObject("GameManager");
    auto& manager = object.AddComponent<GameManager>();
    manager.levelList = &CurrentContent().LoadAsset<LevelList>("assets/levels.json");
    manager.playerList = &CurrentContent().LoadAsset<PlayerList>("assets/players.json");
    return manager;
}

}  // namespace

void FuzzSave(std::span<const uint8_t> input) {
    const std::string dir = FuzzWorld::Get().FreshDataDirectory();
    FuzzEngine run(true);
    if (!run.engine.Scenes().LoadSceneImmediately(FuzzEngine::k_Stage)) Finding("save", "the empty stage does not load");
    // The device identifier is made before the file is written, so the key is this device's.
    WriteSave(dir + "/" + GameManager::k_SavedGameFile, input);

    GameManager& first = StartManager(run.engine);
    const LevelList& levels = *first.levelList.Get();
    const PlayerList& players = *first.playerList.Get();
    first.AddCurrency(7);
    first.AddGems(-3);
    first.CompleteLevel(levels.levels.front().id, 2);
    first.UnlockPlayer(players.players.back().id);
    first.SelectPlayer(players.players.back().id);
    run.Step(2);
    const bool blocked = first.SavingBlocked();
    const int32_t currency = first.GetCurrency();
    const int32_t gems = first.GetGems();
    run.engine.DestroyImmediately(&first.Owner());
    if (blocked) return;

    GameManager& second = StartManager(run.engine);
    if (second.SavingBlocked() || second.GetCurrency() != currency || second.GetGems() != gems ||
        !second.IsLevelCompleted(levels.levels.front().id) || !second.IsPlayerUnlocked(players.players.back().id))
        Finding("save", "the record the game wrote does not read back");
    run.Step(1);
}

}  // namespace hb::fuzz
