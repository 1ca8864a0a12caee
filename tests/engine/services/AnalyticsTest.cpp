/*
 * Sends two analytics events and compares the file and the debug log with the exact JSON expected.
 * The event's fixed fields come first, followed by the caller's values in the order given.
 */
#include "engine/services/Analytics.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/services/FileAccess.h"
#include "tests/support/TempDataDirectory.h"

namespace hb {
namespace {

TEST(AnalyticsTest, EachEventIsOneJsonLineInTheDataDirectoryAndADebugLogLine) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    // The log copy of an event is written at debug level, so the level is lowered for the calls
    // and put back afterwards.
    Log::SetLevel(LogLevel::Debug);
    test::TempDataDirectory dir;
    Analytics::ScreenVisit(AnalyticsScreen::Settings, {{"currency", 120}, {"time_elapsed", 3.5f}});
    Analytics::LevelComplete("Level01", 4, {{"time_elapsed", 0.1f}});
    Log::SetLevel(LogLevel::Info);

    const std::string first = R"({"event":"screen_visit","screen_name":"Settings","currency":120,"time_elapsed":3.5})";
    // The float 0.1f must be written as 0.1, not with the extra digits it shows when widened to
    // double.
    const std::string second = R"({"event":"level_complete","level_name":"Level01","level_index":4,"time_elapsed":0.1})";
    EXPECT_EQ(files::ReadAll(dir.File(Analytics::k_FileName)), first + "\n" + second + "\n");
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "[ANALYTICS] " + first));
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "[ANALYTICS] " + second));
}

}  // namespace
}  // namespace hb
