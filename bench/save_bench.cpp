// One GameManager::CompleteLevel (catalogue check, key derivation, encryption, atomic
// file replacement without the disk flush) against OpenSSL's bare PBKDF2-HMAC-SHA1 with
// the same parameters. The derivation dominates by design; the target is that the rest
// of the save costs at most half as much again. Both run in turn in one benchmark, which
// prints the save's time over the derivation's as "ratio" (target <= 1.5), and the same
// for processor time alone as "cpu_ratio".
//   BM_CompleteLevel_SaveOverBarePbkdf2
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <ctime>
#include <string>

#include "bench/BenchDataDirectory.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/DeviceIdentifier.h"
#include "game/data/GameManager.h"

namespace hb {
namespace {

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Each benchmark saves into an empty folder of its own.
class BenchDataDirectory {
public:
    BenchDataDirectory() { DataDirectory::SetOverride(m_Folder.Path()); }
    ~BenchDataDirectory() { DataDirectory::SetOverride({}); }

private:
    bench::ScratchFolder m_Folder;
};

// A save, then the bare derivation, per iteration, so that the machine's load falls on
// both alike; "ratio" is the save's time over the derivation's.
void BM_CompleteLevel_SaveOverBarePbkdf2(benchmark::State& state) {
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
    const std::string password = DeviceIdentifier::Get();
    const auto& salt = EncryptedJsonSaver<GameDataStore>::s_Salt;
    unsigned char key[32];
    using Clock = std::chrono::steady_clock;
    Clock::duration save{}, bare{};
    double saveCpu = 0, bareCpu = 0;
    int stars = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = ThreadCpuSeconds();
        manager->CompleteLevel("Level7", ++stars % 4);
        const auto t1 = Clock::now();
        const double c1 = ThreadCpuSeconds();
        PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                               static_cast<int>(salt.size()), 1000, sizeof key, key);
        benchmark::DoNotOptimize(key);
        save += t1 - t0;
        bare += Clock::now() - t1;
        saveCpu += c1 - c0;
        bareCpu += ThreadCpuSeconds() - c1;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["save_us"] = std::chrono::duration<double, std::micro>(save).count() / runs;
    state.counters["bare_pbkdf2_us"] = std::chrono::duration<double, std::micro>(bare).count() / runs;
    state.counters["ratio"] = std::chrono::duration<double>(save).count() / std::chrono::duration<double>(bare).count();
    // The save also waits for the file system, which a shared disk makes uneven; on the
    // processor alone the figure holds still.
    state.counters["cpu_ratio"] = saveCpu / bareCpu;
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_CompleteLevel_SaveOverBarePbkdf2)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace
}  // namespace hb

BENCHMARK_MAIN();
