// The player's progress is never lost to a save file that cannot be read: an unusable
// file is kept aside before a fresh record replaces it, and a read the system refuses
// leaves the file alone for the whole run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/services/DeviceIdentifier.h"
#include "engine/services/FileAccess.h"
#include "engine/services/SaveNotice.h"
#include "tests/game/data/GameManagerFixture.h"

namespace hb::test {
namespace {

// Starts managers over save or identifier files that are damaged, missing or refused by the
// system. Two outcomes have to stay apart: unusable content is moved aside and replaced by a fresh
// record, while a file that can be neither read nor moved aside blocks saving for that manager.
class SaveFaultTest : public GameManagerFixture {
protected:
    // A manager with 4,242 coins saved, then ended.
    void SaveRichProgress() {
        GameManager& manager = StartManager();
        manager.AddCurrency(4242);
        engine.DestroyImmediately(&manager.Owner());
        // Lines logged by this setup must not satisfy or spoil the log checks that follow.
        log.Clear();
    }
    // The first copy has no number and later ones count from 1: Aside(0) ends with the bare
    // suffix, Aside(2) with the suffix and ".2".
    [[nodiscard]] std::string Aside(int number = 0) const {
        return dir.File(std::string("save") + GameManager::k_UnreadableSuffix +
                        (number == 0 ? "" : "." + std::to_string(number)));
    }
};

TEST_F(SaveFaultTest, ADamagedSaveIsKeptAsideBeforeAFreshRecordReplacesIt) {
    // The text has 51 bytes: after a 16-byte initialization vector 35 remain, which is not a whole
    // number of 16-byte cipher blocks.
    files::WriteAtomically(dir.File("save"), "not a save at all, and not even sixteen-byte blocks");
    GameManager& manager = StartManager();
    EXPECT_EQ(manager.GetCurrency(), 0);
    EXPECT_EQ(SaveText(), k_FreshRecord);
    EXPECT_EQ(files::ReadAll(Aside()), "not a save at all, and not even sixteen-byte blocks");
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "[GAME] The save file '" + dir.File("save") +
                                                             "' could not be read ("));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "); it is kept as '" + Aside() + "'"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Failed to load data, resetting"));
    // The bad file was moved out of the way, so saving stays open.
    EXPECT_FALSE(manager.SavingBlocked());
}

TEST_F(SaveFaultTest, EarlierCopiesKeptAsideAreNeverReplaced) {
    for (const char* text : {"first damaged save", "second damaged save", "third damaged save"}) {
        files::WriteAtomically(dir.File("save"), text);
        // Each start moves the damaged text aside and writes a fresh record, which the next round
        // overwrites. The manager is destroyed every time because the next one would otherwise be
        // a duplicate.
        engine.DestroyImmediately(&StartManager().Owner());
    }
    EXPECT_EQ(files::ReadAll(Aside()), "first damaged save");
    EXPECT_EQ(files::ReadAll(Aside(1)), "second damaged save");
    EXPECT_EQ(files::ReadAll(Aside(2)), "third damaged save");
}

TEST_F(SaveFaultTest, ALostDeviceIdentifierCostsNothingOnceItIsPutBack) {
    SaveRichProgress();
    const std::string idFile = dir.File(DeviceIdentifier::k_FileName);
    const std::string oldId = files::ReadAll(idFile);
    files::Remove(idFile);

    // With the identifier file gone the key changes, so the intact save no longer decrypts and is
    // kept aside just as a damaged one would be.
    GameManager& reset = StartManager();
    EXPECT_EQ(reset.GetCurrency(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Failed to load data, resetting"));
    engine.DestroyImmediately(&reset.Owner());

    // The old identifier and the file kept aside bring the coins back.
    files::WriteAtomically(idFile, oldId);
    // Takes the place of the fresh record the reset left behind. Both files must be back before
    // the next start, since the save is loaded as the manager is created.
    files::Move(Aside(), dir.File("save"));
    EXPECT_EQ(StartManager().GetCurrency(), 4242);
}

TEST_F(SaveFaultTest, ADamagedDeviceIdentifierIsKeptAsideAndTheSaveToo) {
    SaveRichProgress();
    const std::string idFile = dir.File(DeviceIdentifier::k_FileName);
    const std::string oldId = files::ReadAll(idFile);
    files::WriteAtomically(idFile, "\x01\x02 broken");
    // The replacement identifier gives another key, so the save cannot be read either and both
    // originals are kept under their own suffixes.
    EXPECT_EQ(StartManager().GetCurrency(), 0);
    EXPECT_EQ(files::ReadAll(idFile + DeviceIdentifier::k_DamagedSuffix), "\x01\x02 broken");
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "[DEVICE] The device identifier file '" + idFile +
                                                             "' is damaged (it does not hold an identifier); it is kept as '" +
                                                             idFile + DeviceIdentifier::k_DamagedSuffix + "'"));
    EXPECT_TRUE(files::Exists(Aside()));
    EXPECT_NE(files::ReadAll(idFile), oldId);
}

TEST_F(SaveFaultTest, ASaveTheSystemRefusesToReadIsNeitherResetNorWrittenOver) {
    SaveRichProgress();
    // Tests run as root, which reads any file whatever its permissions: a directory in the
    // file's place makes the system refuse the read for real (EISDIR).
    const std::string save = dir.File("save");
    files::Move(save, dir.File("kept"));
    std::filesystem::create_directory(save);
    // The file inside would reveal a directory that was emptied or replaced.
    std::ofstream(save + "/inside") << "untouched";

    GameManager& manager = StartManager();
    EXPECT_TRUE(manager.SavingBlocked());
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Failed to load data, resetting"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[GAME] The save file '" + save + "' could not be read (cannot read '" +
                                                  save + "': it is not a regular file); the file is left as it is and "
                                                  "this run's progress is not saved"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[SAVE] Notice shown: " + SaveNotice::Text(SaveProblem::KeptUnreadable)));
    // Play goes on with a record that is never written.
    manager.AddCurrency(10);
    EXPECT_EQ(manager.GetCurrency(), 10);
    EXPECT_TRUE(std::filesystem::is_directory(save));
    EXPECT_EQ(files::ReadAll(save + "/inside"), "untouched");
    EXPECT_FALSE(files::Present(Aside()));
    // A leftover temporary file would mean that a write of the save had been started.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find("save.tmp-"), std::string::npos) << entry.path();

    // Once the file can be read again, nothing was lost.
    engine.DestroyImmediately(&manager.Owner());
    std::filesystem::remove_all(save);
    files::Move(dir.File("kept"), save);
    EXPECT_EQ(StartManager().GetCurrency(), 4242);
}

TEST_F(SaveFaultTest, ADeviceIdentifierTheSystemRefusesToReadLeavesTheSaveAlone) {
    SaveRichProgress();
    const std::string idFile = dir.File(DeviceIdentifier::k_FileName);
    const std::string saveBytes = SaveBytes();
    files::Remove(idFile);
    // Without the identifier the key cannot be derived. Treating it as missing and making a new
    // one would turn a good save into an unreadable one, so saving is blocked instead.
    std::filesystem::create_directory(idFile);

    GameManager& manager = StartManager();
    EXPECT_TRUE(manager.SavingBlocked());
    // The message names the save as the file not read, but the identifier file as the cause.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[GAME] The save file '" + dir.File("save") + "' could not be read (cannot read '" +
                                                  idFile + "': it is not a regular file); the file is left as it is and "
                                                  "this run's progress is not saved"));
    manager.AddCurrency(1);
    EXPECT_EQ(SaveBytes(), saveBytes);
    EXPECT_TRUE(std::filesystem::is_directory(idFile));
}

TEST_F(SaveFaultTest, AHugeSaveIsRefusedFromItsSizeAndKeptAside) {
    const std::string save = dir.File("save");
    // resize_file works on an existing file, so a one-byte file is made first.
    files::WriteAtomically(save, "x");
    // A sparse gibibyte: refused from its size, so nothing of it is read into memory.
    constexpr uintmax_t k_GiB = uintmax_t{1} << 30;
    std::filesystem::resize_file(save, k_GiB);
    GameManager& manager = StartManager();
    EXPECT_EQ(manager.GetCurrency(), 0);
    // 1 << 30 is 1073741824, which is 1024 times the 1 MiB limit.
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "is refused: the file has 1073741824 bytes, more than the 1 MiB "
                                                         "allowed); it is kept as '" + Aside() + "'"));
    EXPECT_EQ(std::filesystem::file_size(Aside()), k_GiB);
    EXPECT_EQ(SaveText(), k_FreshRecord);
}

TEST_F(SaveFaultTest, AnUnusableSaveThatCannotBeMovedAsideIsNotWrittenOver) {
    // Every name it could be kept under is taken.
    for (int n = 0; n < 1000; ++n) std::ofstream(Aside(n)) << "kept";
    files::WriteAtomically(dir.File("save"), "damaged");
    GameManager& manager = StartManager();
    EXPECT_TRUE(manager.SavingBlocked());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "nor moved aside (cannot move aside '" + dir.File("save") +
                                                           "': 1000 earlier copies are in the way)"));
    manager.AddCurrency(5);
    // Neither the start nor the added coins may touch the file, since no copy of it was made.
    EXPECT_EQ(SaveBytes(), "damaged");
}

TEST_F(SaveFaultTest, AFirstSaveThatFailsIsTriedOnceMoreAfterTheResetLine) {
    // The fault fires once: a write fails, and the second try goes through without a Disarm. The
    // reset line appears here although no damaged file was found, because the failed first save is
    // handled like a failed load.
    WriteFaults::FailAfterBytes(0);
    GameManager& manager = StartManager();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Failed to load data, resetting"));
    EXPECT_FALSE(manager.SavingBlocked());
    EXPECT_EQ(SaveText(), k_FreshRecord);
}

}  // namespace
}  // namespace hb::test
