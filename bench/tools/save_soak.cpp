// Soak run of the save file under sudden death: a child process saves the progress record
// in a loop and is killed (SIGKILL) at a random moment, 200 times by default. After each
// kill the save must load, and to the last record whose save had returned in the child or
// to the one it was writing when it died; anything else (an unreadable or older file) is
// a failure. Not part of the test suite; run it by hand:
//
//   save_soak [--kills N] [--seed S] [--data-dir DIR] [--max-delay-ms M]
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/DataDirectoryLock.h"
#include "engine/services/DeviceIdentifier.h"
#include "game/data/EncryptedJsonSaver.h"
#include "game/data/GameDataStore.h"

using namespace hb;

namespace {

// The counter goes into the coin balance; a few entries give the record a real size.
GameDataStore RecordFor(int32_t counter) {
    GameDataStore record;
    record.currency = counter;
    record.gems = counter / 3;
    for (int i = 0; i < 12; ++i) record.completedLevels.emplace_back("Level" + std::to_string(i), (counter + i) % 4);
    record.unlockedPlayers.emplace_back("Horse0", 0);
    record.selectedPlayer = "Horse0";
    return record;
}

[[noreturn]] void RunChild(int32_t firstCounter, int reportFd) {
    EncryptedJsonSaver<GameDataStore> saver("save");
    for (int32_t counter = firstCounter;; ++counter) {
        saver.Save(RecordFor(counter));
        // Reported only once the save has returned: from then on it must not be lost.
        if (::write(reportFd, &counter, sizeof counter) != sizeof counter) ::_exit(3);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 200;
    uint32_t seed = 12345;
    int maxDelayMs = 25;
    std::string dataDir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--kills" && i + 1 < argc) kills = std::atoi(argv[++i]);
        else if (arg == "--seed" && i + 1 < argc) seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--data-dir" && i + 1 < argc) dataDir = argv[++i];
        else if (arg == "--max-delay-ms" && i + 1 < argc) maxDelayMs = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: save_soak [--kills N] [--seed S] [--data-dir DIR] [--max-delay-ms M]\n");
            return 2;
        }
    }
    bool ownDir = dataDir.empty();
    if (ownDir) {
        std::string pattern = (std::filesystem::temp_directory_path() / "hoofbeat-soak-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return 2;
        dataDir = pattern;
    }
    DataDirectory::SetOverride(dataDir);
    // Held as a game holds it, so loading removes what the killed children left; the
    // children share it (a forked handle).
    DataDirectoryLock lock(dataDir);
    if (!lock.Held()) {
        std::fprintf(stderr, "save_soak: %s\n", lock.Problem().c_str());
        return 2;
    }
    Log::SetConsoleEnabled(false);
    (void)DeviceIdentifier::Get();  // created once, before any child could race for it

    EncryptedJsonSaver<GameDataStore> reader("save");
    reader.Save(RecordFor(0));
    int32_t last = 0;  // the last counter whose save returned
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, maxDelayMs * 1000);
    int failures = 0;
    int onLast = 0;
    int onInFlight = 0;
    long long savesCompleted = 0;

    for (int round = 0; round < kills; ++round) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return 2;
        const int32_t first = last + 1;
        pid_t child = ::fork();
        if (child < 0) return 2;
        if (child == 0) {
            ::close(pipeFds[0]);
            RunChild(first, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        int32_t reported = 0;
        while (::read(pipeFds[0], &reported, sizeof reported) == sizeof reported) {
            last = reported;
            ++savesCompleted;
        }
        ::close(pipeFds[0]);
        const int32_t inFlight = last + 1;

        std::unique_ptr<GameDataStore> loaded;
        try {
            if (!reader.Load(loaded)) throw std::runtime_error("the save file is gone");
            if (loaded->currency == last) {
                ++onLast;
            } else if (loaded->currency == inFlight) {
                ++onInFlight;
                last = inFlight;  // it landed although its report did not
            } else {
                throw std::runtime_error("loaded record " + std::to_string(loaded->currency) + ", expected " +
                                         std::to_string(last) + " or " + std::to_string(inFlight));
            }
        } catch (const std::exception& e) {
            ++failures;
            std::fprintf(stderr, "kill %d: %s\n", round + 1, e.what());
            reader.Save(RecordFor(last));
        }
    }

    int strays = 0;
    for (auto& entry : std::filesystem::directory_iterator(dataDir))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++strays;
    std::printf(
        "save_soak: %d kills, %d loaded the last saved record, %d the record in flight, %d failures; "
        "%lld saves completed; %d temporary files left by killed writers\n",
        kills, onLast, onInFlight, failures, savesCompleted, strays);
    if (ownDir) std::filesystem::remove_all(dataDir);
    return failures == 0 ? 0 : 1;
}
