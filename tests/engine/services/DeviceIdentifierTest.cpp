#include "engine/services/DeviceIdentifier.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/services/FileAccess.h"
#include "tests/support/TempDataDirectory.h"

namespace hb {
namespace {

TEST(DeviceIdentifierTest, IsCreatedOnceKeptInTheDataDirectoryAndNeverLogged) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    Log::SetLevel(LogLevel::Debug);
    test::TempDataDirectory dir;
    const std::string id = DeviceIdentifier::Get();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DeviceIdentifier::Get(), id);
    EXPECT_EQ(files::ReadAll(dir.File(DeviceIdentifier::k_FileName)), id + "\n");

    test::TempDataDirectory other;
    EXPECT_NE(DeviceIdentifier::Get(), id);
    dir.Use();
    EXPECT_EQ(DeviceIdentifier::Get(), id);

    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.text.find(id), std::string::npos) << line.text;
    Log::SetLevel(LogLevel::Info);
}

}  // namespace
}  // namespace hb
