/*
 * Checks what an analytics event leaves behind: one JSON line appended to a file in the data
 * directory, and the same text in the log at debug level. Each test points the data directory at a
 * temporary one and captures the log before sending anything. The first test covers the format,
 * and the second covers the file's permissions and what happens when its path is a symbolic link.
 */
#include "engine/services/Analytics.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/services/FileAccess.h"
#include "tests/support/TempDataDirectory.h"

namespace hb {
namespace {

// The event name comes first, then the call's own fields, then the extra parameters in the order
// given. Floats are written in short form, so 0.1f reads 0.1 and not 0.10000000149.
TEST(AnalyticsTest, EachEventIsOneJsonLineInTheDataDirectoryAndADebugLogLine) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    // The debug lines are captured just while this level is set, so it must come before the events
    // and go back to Info after them.
    Log::SetLevel(LogLevel::Debug);
    test::TempDataDirectory dir;
    Analytics::ScreenVisit(AnalyticsScreen::Settings, {{"currency", 120}, {"time_elapsed", 3.5f}});
    Analytics::LevelComplete("Level01", 4, {{"time_elapsed", 0.1f}});
    Log::SetLevel(LogLevel::Info);

    const std::string first = R"({"event":"screen_visit","screen_name":"Settings","currency":120,"time_elapsed":3.5})";
    const std::string second = R"({"event":"level_complete","level_name":"Level01","level_index":4,"time_elapsed":0.1})";
    EXPECT_EQ(files::ReadAll(dir.File(Analytics::k_FileName)), first + "\n" + second + "\n");
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "[ANALYTICS] " + first));
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "[ANALYTICS] " + second));
}

// The lines carry the coin balance: the file is the owner's alone, and a link planted in
// its place is not followed.
TEST(AnalyticsTest, TheLogIsOpenedAsTheSaveIsForTheOwnerAloneAndNeverThroughALink) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    test::TempDataDirectory dir;
    const std::string file = dir.File(Analytics::k_FileName);
    // Masks the status down to the permission bits so that it can be compared with an exact set.
    const auto mode = [](const std::string& path) {
        return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
    };

    Analytics::Send("first");
    EXPECT_EQ(mode(file), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // A log an earlier run made readable by everyone is closed to them.
    std::filesystem::permissions(file, std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    // Sending again narrows the mode of a file that already exists, and adds to its contents
    // instead of replacing them.
    Analytics::Send("second");
    EXPECT_EQ(mode(file), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(files::ReadAll(file), "{\"event\":\"first\"}\n{\"event\":\"second\"}\n");

    // The path must be free, because creating a symbolic link fails where a file already exists.
    files::Remove(file);
    const std::string elsewhere = dir.File("elsewhere");
    files::WriteAtomically(elsewhere, "untouched");
    std::filesystem::create_symlink(elsewhere, file);
    Analytics::Send("third");
    // The third event is dropped with an error, and the link's target keeps its text.
    EXPECT_EQ(files::ReadAll(elsewhere), "untouched");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ANALYTICS] Cannot open '" + file + "': it is a symbolic link"));
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace hb
