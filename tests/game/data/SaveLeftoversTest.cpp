// What a killed writer leaves in the data directory (the temporary files of the save, the
// preference file and the device identifier) is removed at start by the game that holds
// the directory, and by nothing else: a game without the lock may be looking at another
// game's write in progress.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/DeviceIdentifier.h"
#include "engine/services/FileAccess.h"
#include "engine/services/Preferences.h"
#include "tests/game/data/GameManagerFixture.h"

namespace hb::test {
namespace {

// Another game that holds the directory: its own handle with the lock on it.
class OtherGame {
public:
    explicit OtherGame(const std::string& directory) : m_Fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY)) {
        EXPECT_EQ(::flock(m_Fd, LOCK_EX | LOCK_NB), 0);
    }
    ~OtherGame() { ::close(m_Fd); }
    OtherGame(const OtherGame&) = delete;
    OtherGame& operator=(const OtherGame&) = delete;

private:
    int m_Fd;
};

class SaveLeftoversTest : public GameManagerFixture {
protected:
    // Starts the game's writers on the directory as a start does: the save, the device
    // identifier and the preferences are each loaded once.
    void StartGame() {
        StartManager();
        (void)Preferences::GetInt("any");
    }
    static constexpr const char* k_Leftovers[] = {"save.tmp-a1b2c3", "preferences.json.tmp-Zq9xY1", "device-id.tmp-000abc",
                                                   "device-id.new-4242", "device-id.new-4242.tmp-k3LmN0"};
    static constexpr const char* k_NotLeftovers[] = {"save.tmp-toolong7", "other.tmp-a1b2c3", "device-id.new-",
                                                      "device-id.new-12x", "preferences.json.damaged"};
    void PlaceAll() {
        for (const char* name : k_Leftovers) files::WriteAtomically(dir.File(name), "left by a killed writer");
        for (const char* name : k_NotLeftovers) files::WriteAtomically(dir.File(name), "not a leftover");
    }
};

TEST_F(SaveLeftoversTest, TheGameHoldingTheDirectoryRemovesWhatEveryWriterLeftAndNothingElse) {
    PlaceAll();
    StartGame();
    for (const char* name : k_Leftovers) EXPECT_FALSE(files::Present(dir.File(name))) << name;
    for (const char* name : k_NotLeftovers) EXPECT_TRUE(files::Present(dir.File(name))) << name;
    EXPECT_TRUE(files::Exists(dir.File("save")));
}

TEST_F(SaveLeftoversTest, AGameWithoutTheDirectoryLeavesTheOtherGamesWritesInProgressAlone) {
    dir.Unlock();
    OtherGame other(dir.Path());
    PlaceAll();
    // The other game is writing its save as this one starts.
    AtomicFileWriter othersSave(dir.File("save"));
    othersSave.Write("the other game's progress");
    StartGame();
    for (const char* name : k_Leftovers) EXPECT_TRUE(files::Present(dir.File(name))) << name;
    EXPECT_NO_THROW(othersSave.Commit());
    EXPECT_EQ(SaveBytes(), "the other game's progress");
}

}  // namespace
}  // namespace hb::test
