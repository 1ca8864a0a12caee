// One game at a time in a data directory: the lock is refused to a second holder with the
// line the game prints, and it is known by the directory, not by how its path is spelt.
#include "engine/services/DataDirectoryLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempDataDirectory.h"

namespace hb {
namespace {

TEST(DataDirectoryLockTest, ASecondGameIsRefusedInOneLineUntilTheFirstLetsGo) {
    test::TempDataDirectory dir;  // holds the lock, as the running game does
    for (const std::string& spelling : {dir.Path(), dir.Path() + "/", dir.Path() + "/."}) {
        SCOPED_TRACE(spelling);
        DataDirectoryLock second(spelling);
        EXPECT_EQ(second.GetStatus(), DataDirectoryLock::Status::Taken);
        EXPECT_FALSE(second.Held());
    }
    EXPECT_EQ(DataDirectoryLock(dir.Path()).Problem(), "another game is using " + dir.Path());
    EXPECT_TRUE(DataDirectoryLock::HeldByThisProcess(dir.Path() + "/."));

    dir.Unlock();
    EXPECT_FALSE(DataDirectoryLock::HeldByThisProcess(dir.Path()));
    {
        DataDirectoryLock next(dir.Path());
        EXPECT_TRUE(next.Held());
        EXPECT_TRUE(next.Problem().empty());
        EXPECT_TRUE(DataDirectoryLock::HeldByThisProcess(dir.Path()));
    }
    EXPECT_FALSE(DataDirectoryLock::HeldByThisProcess(dir.Path()));
}

TEST(DataDirectoryLockTest, AMissingDirectoryIsMadeAndAFileInItsPlaceFailsClearly) {
    test::TempDataDirectory dir;
    const std::string fresh = dir.File("first/run");
    {
        DataDirectoryLock lock(fresh);
        EXPECT_TRUE(lock.Held());
        EXPECT_TRUE(std::filesystem::is_directory(fresh));
    }
    std::ofstream(dir.File("plain")) << "a file, not a directory";
    DataDirectoryLock lock(dir.File("plain"));
    EXPECT_EQ(lock.GetStatus(), DataDirectoryLock::Status::Failed);
    EXPECT_EQ(lock.Problem().rfind("cannot make the data directory " + dir.File("plain") + ": ", 0), 0u)
        << lock.Problem();
}

}  // namespace
}  // namespace hb
