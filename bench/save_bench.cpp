// One GameManager::CompleteLevel (catalogue check, key derivation, encryption, atomic
// file replacement without the disk flush) against OpenSSL's bare PBKDF2-HMAC-SHA1 with
// the same parameters. The derivation dominates by design; the target is that the rest
// of the save costs at most half as much again (ratio <= 1.5).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include "bench/BenchDataDirectory.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/DeviceIdentifier.h"
#include "game/data/GameManager.h"

namespace hb {
namespace {

// Each benchmark saves into an empty folder of its own.
class BenchDataDirectory {
public:
    BenchDataDirectory() { DataDirectory::SetOverride(m_Folder.Path()); }
    ~BenchDataDirectory() { DataDirectory::SetOverride({}); }

private:
    bench::ScratchFolder m_Folder;
};

void BM_BarePbkdf2HmacSha1(benchmark::State& state) {
    BenchDataDirectory dir;
    const std::string password = DeviceIdentifier::Get();
    const auto& salt = EncryptedJsonSaver<GameDataStore>::s_Salt;
    unsigned char key[32];
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                               static_cast<int>(salt.size()), 1000, sizeof key, key);
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_BarePbkdf2HmacSha1)->Unit(benchmark::kMicrosecond);

void BM_CompleteLevel(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    BenchDataDirectory dir;
    Engine engine;
    engine.Scenes().RegisterScene("MainMenu", [](Scene&) {});
    engine.Scenes().LoadSceneImmediately("MainMenu");
    LevelList levels;
    for (int i = 0; i < 20; ++i)
        levels.levels.push_back(LevelItem{"Level" + std::to_string(i), "Level", "", "Level" + std::to_string(i)});
    levels.OnAfterLoad();
    auto* manager = &engine.CreateObject("GameManager").AddComponent<GameManager>();
    manager->levelList = &levels;
    manager->DataSaver()->SetFlushToDisk(false);
    // A record of realistic size: every level completed once.
    for (int i = 0; i < 20; ++i) manager->CompleteLevel("Level" + std::to_string(i), 2);
    int stars = 0;
    for (auto _ : state) manager->CompleteLevel("Level7", ++stars % 4);
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_CompleteLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hb

BENCHMARK_MAIN();
