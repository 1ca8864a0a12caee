/*
 * Checks that the device identifier is made on first use, stored in the data directory and read
 * back afterwards. Each test works in a temporary data directory, and making a new one redirects
 * later calls to it. Damaged contents are moved aside and replaced, while a file that cannot be
 * read at all raises an error.
 */
#include "engine/services/DeviceIdentifier.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/services/FileAccess.h"
#include "tests/support/TempDataDirectory.h"

namespace hb {
namespace {

TEST(DeviceIdentifierTest, IsCreatedOnceKeptInTheDataDirectoryAndNeverLogged) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    // The lowest level used here lets the check at the end look at debug lines too.
    Log::SetLevel(LogLevel::Debug);
    test::TempDataDirectory dir;
    const std::string id = DeviceIdentifier::Get();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DeviceIdentifier::Get(), id);
    EXPECT_EQ(files::ReadAll(dir.File(DeviceIdentifier::k_FileName)), id + "\n");

    // A new directory has no stored identifier, so another one is made. Going back to the first
    // directory must give the old value, which shows that the answer follows the directory.
    test::TempDataDirectory other;
    EXPECT_NE(DeviceIdentifier::Get(), id);
    dir.Use();
    EXPECT_EQ(DeviceIdentifier::Get(), id);

    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.text.find(id), std::string::npos) << line.text;
    Log::SetLevel(LogLevel::Info);
}

TEST(DeviceIdentifierTest, ADamagedFileIsKeptAsideNeverReplacedAndItsTextNeverLogged) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    test::TempDataDirectory dir;
    const std::string file = dir.File(DeviceIdentifier::k_FileName);
    const std::string aside = file + DeviceIdentifier::k_DamagedSuffix;
    files::WriteAtomically(file, "secret but broken\n");
    const std::string first = DeviceIdentifier::Get();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(files::ReadAll(aside), "secret but broken\n");
    // All of these characters are valid hexadecimal digits, so it is the length that makes the
    // file damaged.
    files::WriteAtomically(file, std::string(5000, 'a'));
    EXPECT_NE(DeviceIdentifier::Get(), first);
    EXPECT_EQ(files::ReadAll(aside), "secret but broken\n");
    // The first aside name is taken, so the second damaged file gets a number and the earlier one
    // stays intact.
    EXPECT_EQ(files::ReadAll(aside + ".1"), std::string(5000, 'a'));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
}

TEST(DeviceIdentifierTest, AFileTheSystemRefusesToReadIsAnErrorAndIsNotReplaced) {
    test::TempDataDirectory dir;
    const std::string file = dir.File(DeviceIdentifier::k_FileName);
    // A directory in the file's place exists but cannot be read as a file, which is neither a
    // missing nor a damaged identifier.
    std::filesystem::create_directory(file);
    EXPECT_THROW((void)DeviceIdentifier::Get(), IoError);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_FALSE(files::Present(file + DeviceIdentifier::k_DamagedSuffix));
}

}  // namespace
}  // namespace hb
