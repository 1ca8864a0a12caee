/*
 * Checks that a file is replaced as a whole or not at all, and that temporary files do not pile
 * up. Write failures are produced by a process-wide switch that fails after a given number of
 * bytes. Counting the directory's entries reveals temporaries that a check of the target file
 * would miss.
 */
#include "engine/services/FileAccess.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempDataDirectory.h"

namespace hb {
namespace {

class FileAccessTest : public ::testing::Test {
protected:
    // The armed fault outlives a test that ends early, so it is cleared here before another test
    // writes.
    ~FileAccessTest() override { WriteFaults::Disarm(); }
    [[nodiscard]] size_t FilesInDirectory() const {
        size_t n = 0;
        for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.Path())) ++n;
        return n;
    }
    test::TempDataDirectory dir;
};

TEST_F(FileAccessTest, AtomicWriteReplacesTheWholeFile) {
    const std::string path = dir.File("record");
    files::WriteAtomically(path, "first version, rather long");
    files::WriteAtomically(path, "second");
    EXPECT_EQ(files::ReadAll(path), "second");
    EXPECT_EQ(FilesInDirectory(), 1u);
}

TEST_F(FileAccessTest, WriteFailingMidwayLeavesThePreviousFileAndNoTemporary) {
    const std::string path = dir.File("record");
    files::WriteAtomically(path, "previous contents");
    // The first write uses 2 of the 3 bytes. The second needs 10 more, so it fails partway with
    // part of the new text already written.
    WriteFaults::FailAfterBytes(3);
    {
        // The inner scope ends the writer before the directory is counted, since its temporary
        // file must be gone by then.
        AtomicFileWriter writer(path);
        writer.Write("ne");
        EXPECT_THROW(writer.Write("w contents"), IoError);
    }
    EXPECT_FALSE(WriteFaults::Armed());
    EXPECT_EQ(files::ReadAll(path), "previous contents");
    EXPECT_EQ(FilesInDirectory(), 1u);
}

TEST_F(FileAccessTest, LeftoversOfWritersThatDiedAreRemovedAndNothingElse) {
    const std::string path = dir.File("save");
    files::WriteAtomically(path, "kept");
    files::WriteAtomically(dir.File("save.tmp-a1b2c3"), "left by a killed writer");
    files::WriteAtomically(dir.File("save.tmp-notmine"), "other");
    files::WriteAtomically(dir.File("other.tmp-a1b2c3"), "other");
    // Of the four files one goes. The other two temporaries stay: "notmine" does not have the
    // shape of the six-character ending, and the last belongs to another target.
    EXPECT_EQ(AtomicFileWriter::RemoveLeftovers(path), 1);
    EXPECT_FALSE(files::Exists(dir.File("save.tmp-a1b2c3")));
    EXPECT_EQ(files::ReadAll(path), "kept");
    EXPECT_EQ(FilesInDirectory(), 3u);
}

TEST_F(FileAccessTest, ReadingAMissingFileThrowsAndRemovingOneIsFine) {
    EXPECT_FALSE(files::Exists(dir.File("missing")));
    EXPECT_THROW((void)files::ReadAll(dir.File("missing")), IoError);
    EXPECT_NO_THROW(files::Remove(dir.File("missing")));
}

}  // namespace
}  // namespace hb
