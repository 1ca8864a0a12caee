// A recording file is read back only as the very recording that was saved under that kind
// and key; anything else is kept aside as ".damaged", byte for byte, and not played.
#include "game/replay/RecordingFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/base/Log.h"
#include "engine/services/FileAccess.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDataDirectory.h"

namespace hb::test {
namespace {

// Saves recordings, harms their bytes in different ways and checks that loading returns either
// exactly what was saved or nothing. Sample supplies the recording and the fixture the path inside
// a fresh data directory. The damage tests encode the sample, pass the bytes through one case's
// function, write them to the path and load them with that case's kind and key. A refused file
// must be moved aside unchanged with one exact warning, whereas a missing file is silent.
Recording Sample() {
    std::string payload;
    // The product wraps at 256 (i = 37 gives 259, stored as 3) and 7 is odd, so every byte value
    // occurs, zero and line breaks included. Code that treated the payload as text would spoil it.
    for (int i = 0; i < 3000; ++i) payload += static_cast<char>(i * 7);
    return {"ride", "Level01", 3, payload};
}

class RecordingFileTest : public ::testing::Test {
protected:
    RecordingFileTest() { Log::SetConsoleEnabled(false); }
    ~RecordingFileTest() override { Log::SetConsoleEnabled(true); }

    TempDataDirectory dir;
    LogCapture log;
    // Must stay declared after `dir`: members are initialised in order, and this path lies inside
    // the directory that `dir` sets up.
    std::string path = RecordingPath("ride", "Level01");
};

TEST_F(RecordingFileTest, LivesInTheRecordingsFolderOfTheDataDirectory) {
    EXPECT_EQ(path, dir.File("recordings/ride-Level01.rec"));
    EXPECT_EQ(RecordingPath("battle", "Battle01"), dir.File("recordings/battle-Battle01.rec"));
    // Kind and key become part of the file name, so a key that would lead out of the folder is
    // refused, as is an empty kind.
    EXPECT_THROW((void)RecordingPath("ride", "../save"), RecordingError);
    EXPECT_THROW((void)RecordingPath("", "Level01"), RecordingError);
}

TEST_F(RecordingFileTest, ARecordingReadsBackAsItWasSaved) {
    const Recording saved = Sample();
    SaveRecording(path, saved);
    std::optional<Recording> loaded = LoadRecording(path, "ride", "Level01");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->kind, saved.kind);
    EXPECT_EQ(loaded->key, saved.key);
    EXPECT_EQ(loaded->version, saved.version);
    EXPECT_EQ(loaded->payload, saved.payload);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(RecordingFileTest, AMissingFileIsNoRecordingAndNoWarning) {
    EXPECT_FALSE(LoadRecording(path, "ride", "Level01"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // A missing file must not be treated as a damaged one, which would leave something set aside.
    EXPECT_FALSE(files::Present(path + ".damaged"));
}

TEST_F(RecordingFileTest, ARecordingOverTheLimitIsNotWrittenAndTheOldOneStays) {
    SaveRecording(path, Sample());
    Recording large = Sample();
    // The payload alone is as long as the limit, so the other fields push the recording over it.
    large.payload.assign(k_MaxRecordingBytes, 'x');
    EXPECT_THROW(SaveRecording(path, large), RecordingError);
    // The refusal has to come before the old file is touched.
    ASSERT_TRUE(LoadRecording(path, "ride", "Level01"));
    EXPECT_EQ(LoadRecording(path, "ride", "Level01")->payload, Sample().payload);
}

// What a killed save leaves is its temporary file beside the recording, never a cut-short
// recording: the best ride stays the one committed last.
TEST_F(RecordingFileTest, ATemporaryFileLeftByAKilledWriteDoesNotReplaceTheRecording) {
    SaveRecording(path, Sample());
    // A write killed before its rename: a whole other ride in the writer's temporary file.
    const std::string leftover = path + ".tmp-k1Lld0";
    // Makes sure the made-up name is one the writer would use; otherwise the leftover would be
    // just a foreign file and the test would prove nothing.
    ASSERT_TRUE(AtomicFileWriter::IsTemporaryName("ride-Level01.rec.tmp-k1Lld0", "ride-Level01.rec"));
    // Complete and with the right kind and key, so nothing but its name keeps it from being taken
    // for the recording.
    files::WriteAtomically(leftover, EncodeRecording({"ride", "Level01", 3, "a ride never committed"}));

    std::optional<Recording> loaded = LoadRecording(path, "ride", "Level01");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->payload, Sample().payload);
    EXPECT_FALSE(files::Present(leftover)) << "the game holding the directory removes what a killed write left";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// The bytes with the one at `at` (counted from the end when negative) XOR-ed with `mask`.
std::string Flipped(std::string bytes, long at, char mask) {
    // With 10 bytes, -1 becomes index 9, the last one. An index out of range makes `at` throw
    // below instead of changing stray memory.
    const size_t index = at >= 0 ? static_cast<size_t>(at) : bytes.size() - static_cast<size_t>(-at);
    bytes.at(index) = static_cast<char>(bytes.at(index) ^ mask);
    return bytes;
}

// `damage` turns the valid bytes into those written to disk; `kind` and `key` are what the load
// asks for, not what the file holds. `reason` must match the text in the warning exactly.
struct DamageCase {
    const char* name;
    std::function<std::string(std::string)> damage;
    std::string_view kind = "ride";
    std::string_view key = "Level01";
    const char* reason;
    friend std::ostream& operator<<(std::ostream& out, const DamageCase& c) { return out << c.name; }
};

// Flipping with 3 turns the format version from 1 to 2, as 1 ^ 3 = 2. The oversized file also has
// bytes after its checksum, yet is refused for its size, so size is checked first. The last two
// files are intact but asked for under another kind or key, which the file itself records.
const DamageCase kDamage[] = {
    {"FlippedPayloadByte", [](std::string b) { return Flipped(b, 100, 0x20); }, "ride", "Level01", "checksum mismatch"},
    {"FlippedChecksumByte", [](std::string b) { return Flipped(b, -1, 1); }, "ride", "Level01", "checksum mismatch"},
    {"Truncated", [](std::string b) { return b.substr(0, b.size() - 40); }, "ride", "Level01", "truncated"},
    {"CutAfterTheMagic", [](std::string b) { return b.substr(0, 5); }, "ride", "Level01", "truncated"},
    {"Empty", [](std::string) { return std::string(); }, "ride", "Level01", "not a recording"},
    {"OtherMagic", [](std::string b) { return Flipped(b, 0, 0x10); }, "ride", "Level01", "not a recording"},
    {"LaterFormatVersion", [](std::string b) { return Flipped(b, 5, 3); }, "ride", "Level01", "format version 2"},
    {"BytesAfterTheChecksum", [](std::string b) { return b + "more"; }, "ride", "Level01", "bytes after the checksum"},
    {"Oversized", [](std::string b) { return b + std::string(k_MaxRecordingBytes, 'x'); }, "ride", "Level01",
     "larger than 1048576 bytes"},
    {"AnotherKind", [](std::string b) { return b; }, "battle", "Level01",
     "kind \"ride\" where \"battle\" was expected"},
    {"AnotherKey", [](std::string b) { return b; }, "ride", "Level02",
     "key \"Level01\" where \"Level02\" was expected"},
};

class RecordingDamageTest : public RecordingFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(RecordingDamageTest, IsRefusedAndKeptAsideWhole) {
    const DamageCase& c = GetParam();
    const std::string damaged = c.damage(EncodeRecording(Sample()));
    files::WriteAtomically(path, damaged);

    EXPECT_FALSE(LoadRecording(path, c.kind, c.key));
    // The file is moved, not copied, so the next load finds the path empty.
    EXPECT_FALSE(files::Present(path));
    ASSERT_TRUE(files::Exists(path + ".damaged"));
    // Kept byte for byte, so that what went wrong can still be examined.
    EXPECT_EQ(files::ReadAll(path + ".damaged"), damaged);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[REPLAY] The recording " + path + " is damaged (" + c.reason +
                                                    "); kept as " + path + ".damaged"))
        << ::testing::PrintToString(log.Texts(LogLevel::Warning));
    // The next load finds nothing, silently; a second damaged file does not replace the first.
    log.Clear();
    EXPECT_FALSE(LoadRecording(path, c.kind, c.key));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // The same bytes again: with ".damaged" already taken, this file must get the next free name.
    files::WriteAtomically(path, damaged);
    EXPECT_FALSE(LoadRecording(path, c.kind, c.key));
    EXPECT_TRUE(files::Exists(path + ".damaged.1"));
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, RecordingDamageTest, ::testing::ValuesIn(kDamage), CaseName());

}  // namespace
}  // namespace hb::test
