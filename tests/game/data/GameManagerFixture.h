#pragma once
// A game manager created the way a scene creates it (catalogues and mixer as authored
// values) in a fresh data directory, with helpers to restart it and read its save.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/Crypto.h"
#include "engine/services/FileAccess.h"
#include "game/data/GameManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDataDirectory.h"

namespace hb::test {

inline constexpr const char* k_FreshRecord =
    R"({"masterVolume":1,"sfxVolume":1,"musicVolume":1,"currency":0,"gems":0,)"
    R"("completedLevels":[],"unlockedPlayers":[],"selectedPlayer":""})";

class GameManagerFixture : public EngineFixture {
protected:
    GameManagerFixture() {
        levels.levels = {LevelItem{"L1", "Meadow", "", "Level1"}, LevelItem{"L2", "Forest", "", "Level2"}};
        levels.OnAfterLoad();
        players.players = {PlayerItem{"H1", "Bay", "", "", 0, {}}, PlayerItem{"H2", "Grey", "", "", 100, {}}};
        players.OnAfterLoad();
        mixer.exposedParameters = {{"Master", 0}, {"Sfx", 0}, {"Music", 0}};
        mixer.OnAfterLoad();
    }
    ~GameManagerFixture() override { WriteFaults::Disarm(); }

    // Creates the manager as a scene would: catalogues and mixer are authored values.
    GameManager& StartManager(bool withMixer = true) {
        SceneObject& object = Create("GameManager");
        auto* manager = &object.AddComponent<GameManager>();
        manager->levelList = &levels;
        manager->playerList = &players;
        if (withMixer) manager->gameMixer = &mixer;
        manager->masterVolumeParameter = "Master";
        manager->sfxVolumeParameter = "Sfx";
        manager->musicVolumeParameter = "Music";
        return *manager;
    }
    // Ends this manager and starts another one that reads the file afresh.
    GameManager& RestartManager(GameManager& manager) {
        engine.DestroyImmediately(&manager.Owner());
        return StartManager();
    }

    [[nodiscard]] std::string SaveBytes() const { return files::ReadAll(dir.File("save")); }
    [[nodiscard]] std::string SaveText() const {
        const std::string bytes = SaveBytes();
        const crypto::Bytes plain = crypto::DecryptAes256Cbc(
            crypto::AsBytes(std::string_view(bytes).substr(16)), EncryptedJsonSaver<GameDataStore>::DeriveKey(),
            crypto::AsBytes(std::string_view(bytes).substr(0, 16)));
        return {plain.begin(), plain.end()};
    }
    [[nodiscard]] float MixerDb(const std::string& parameter) const {
        float db = 999;
        EXPECT_TRUE(mixer.GetFloat(parameter, db));
        return db;
    }

    TempDataDirectory dir;
    LevelList levels;
    PlayerList players;
    AudioMixer mixer;
};

}  // namespace hb::test
