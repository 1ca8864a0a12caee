/*
 * Exercises the key and value store of preferences against a data directory that belongs to the
 * test. The tests set values, or plant a file by hand in place of the store's own, and then call
 * Restart so that the next access reads from disk and not from memory. What comes back, what lies
 * beside the file and what was logged are then compared. A planted file has to be written before
 * Restart, since the store reads its file again on a change of directory.
 */
#include "engine/services/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/services/FileAccess.h"
#include "tests/support/TempDataDirectory.h"

namespace hb {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest() { Log::SetConsoleEnabled(false); }
    // The store reads its file again when the data directory changes: the closest a test
    // comes to a restart of the program.
    void Restart() {
        // A second directory is needed because the store reads again on a change. The answer of
        // HasKey is thrown away: the call is there to make the store work with the other directory
        // once.
        test::TempDataDirectory elsewhere;
        (void)Preferences::HasKey("x");
        // Has to come last, so that the store's next call finds dir current again and loads the
        // file that the test left there.
        dir.Use();
    }
    LogCapture log;
    test::TempDataDirectory dir;
};

TEST_F(PreferencesTest, ValuesOfEachKindSurviveARestart) {
    Preferences::SetInt("Quality", 3);
    // 0.1 has no exact binary form, so the exact comparison after the restart shows that the text
    // in the file loses no bits.
    Preferences::SetFloat("LookSensitivity", 0.1f);
    // A letter outside ASCII and embedded quotes must both survive being written as JSON text and
    // parsed again.
    Preferences::SetString("HorseName0", "Sk\u00ffla \"quoted\"");
    // Set and then deleted before the restart: the deletion has to reach the file too, or the key
    // would come back.
    Preferences::SetInt("Deleted", 1);
    Preferences::DeleteKey("Deleted");
    Restart();
    EXPECT_EQ(Preferences::GetInt("Quality"), 3);
    EXPECT_EQ(Preferences::GetFloat("LookSensitivity"), 0.1f);
    EXPECT_EQ(Preferences::GetString("HorseName0"), "Sk\u00ffla \"quoted\"");
    EXPECT_FALSE(Preferences::HasKey("Deleted"));
    EXPECT_TRUE(Preferences::HasKey("Quality"));
}

TEST_F(PreferencesTest, MissingKeysAndOtherKindsGiveTheDefault) {
    Preferences::SetFloat("LookSensitivity", 2.5f);
    EXPECT_EQ(Preferences::GetInt("MusicPreference", 1), 1);
    // The stored 2.5 is not converted to 2: a value of another kind counts as missing, so the
    // caller's 7 is returned.
    EXPECT_EQ(Preferences::GetInt("LookSensitivity", 7), 7);
    EXPECT_EQ(Preferences::GetString("LookSensitivity", "none"), "none");
    Preferences::SetInt("LookSensitivity", 4);  // another kind replaces the value
    EXPECT_EQ(Preferences::GetFloat("LookSensitivity", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetInt("LookSensitivity"), 4);
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsideLoggedAndTheStoreStartsEmpty) {
    Preferences::SetInt("Quality", 2);
    // The text breaks off inside an object, so it cannot be parsed. It replaces the good file
    // behind the store's back; until Restart the store may still hold 2 in memory.
    files::WriteAtomically(dir.File(Preferences::k_FileName), "{\"Quality\":{\"int\":");
    Restart();
    EXPECT_FALSE(Preferences::HasKey("Quality"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "could not be read"));
    const std::string aside = dir.File(std::string(Preferences::k_FileName) + Preferences::k_DamagedSuffix);
    EXPECT_EQ(files::ReadAll(aside), "{\"Quality\":{\"int\":");
    // The bad file was moved, not copied, which leaves the name free for the fresh file written by
    // the next SetInt.
    EXPECT_FALSE(files::Exists(dir.File(Preferences::k_FileName)));

    Preferences::SetInt("Quality", 1);
    Restart();
    EXPECT_EQ(Preferences::GetInt("Quality"), 1);
}

TEST_F(PreferencesTest, EveryDamagedFileIsKeptAsideAndNoEarlierCopyIsReplaced) {
    const std::string file = dir.File(Preferences::k_FileName);
    const std::string aside = file + Preferences::k_DamagedSuffix;
    // Neither text is JSON. The first round takes the plain suffix; the second finds that name in
    // use and moves on to the suffix followed by .1, so "first" is still there at the end.
    for (const char* text : {"first", "second"}) {
        files::WriteAtomically(file, text);
        Restart();
        EXPECT_FALSE(Preferences::HasKey("Quality"));
    }
    EXPECT_EQ(files::ReadAll(aside), "first");
    EXPECT_EQ(files::ReadAll(aside + ".1"), "second");
}

TEST_F(PreferencesTest, AFileOverTheSizeLimitIsKeptAsideUnread) {
    const std::string file = dir.File(Preferences::k_FileName);
    files::WriteAtomically(file, "{");
    // Grows the file to one byte over the limit, the smallest size that must be refused. The size
    // of the copy set aside shows that nothing was cut off.
    std::filesystem::resize_file(file, Preferences::k_MaxFileBytes + 1);
    Restart();
    EXPECT_FALSE(Preferences::HasKey("Quality"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "more than the 1 MiB allowed"));
    EXPECT_EQ(std::filesystem::file_size(file + Preferences::k_DamagedSuffix), Preferences::k_MaxFileBytes + 1);
}

TEST_F(PreferencesTest, AFileTheSystemRefusesToReadIsLeftAlone) {
    const std::string file = dir.File(Preferences::k_FileName);
    // A directory under the file's name cannot be read as a file. Unlike damaged text it is not
    // moved aside: values live in memory for this run, and the directory must still stand after
    // SetInt.
    std::filesystem::create_directory(file);
    Restart();
    Preferences::SetInt("Quality", 2);
    EXPECT_EQ(Preferences::GetInt("Quality"), 2);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_FALSE(files::Present(file + Preferences::k_DamagedSuffix));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PREFS] cannot read '" + file +
                                                  "': it is not a regular file; starting empty, and changes of this "
                                                  "run are not written"));
}

}  // namespace
}  // namespace hb
