/*
 * Saves small records through the encrypting saver and examines the bytes on disk as well as what
 * loads back. A file is a 16-byte IV followed by AES-256-CBC ciphertext, under a key derived from
 * the device identifier and a salt. The tests share a temporary data directory, which decides both
 * where the file goes and which identifier applies. A missing file is an ordinary false result,
 * while damaged or foreign files throw, and a failed write must leave the previous save in place.
 */
#include "game/data/EncryptedJsonSaver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/support/TempDataDirectory.h"

namespace hb {
namespace {

// The smallest record whose JSON length a test can choose: {"t":"..."} is 8 + n bytes.
struct NoteRecord final : IDataStore {
    std::string text;
    void PreSave() override {}
    void PostLoad() override {}
};
// Writing and reading must agree on the field name "t", and its one-letter length is part of the 8
// fixed bytes counted above.
void WriteRecord(RecordJson& out, const NoteRecord& record) { out["t"] = record.text; }
void ReadRecord(const RecordJson& in, NoteRecord& record) { ReadField(in, "t", record.text); }

NoteRecord Note(std::string text) {
    NoteRecord r;
    r.text = std::move(text);
    return r;
}

class EncryptedJsonSaverTest : public ::testing::Test {
protected:
    // The write fault is static state, so it is cleared here even when a test stops early;
    // otherwise the next test's saves could fail.
    ~EncryptedJsonSaverTest() override { WriteFaults::Disarm(); }

    [[nodiscard]] std::string FileBytes() const { return files::ReadAll(saver.Filename()); }
    // Turns a missing record into a readable marker, so a failed load shows up as a mismatch and
    // not as a null dereference.
    [[nodiscard]] std::string Loaded() {
        std::unique_ptr<NoteRecord> data;
        EXPECT_TRUE(saver.Load(data));
        return data ? data->text : "<none>";
    }

    // Declared before the saver so that the directory is in place when the saver is built and
    // outlives it.
    test::TempDataDirectory dir;
    EncryptedJsonSaver<NoteRecord> saver{"save"};
};

TEST_F(EncryptedJsonSaverTest, FileIsTheIvThenThePaddedCiphertextOfTheJsonText) {
    EXPECT_EQ(saver.Filename(), dir.Path() + "/save");
    // The key, derived here from its parts: the device identifier's bytes, the salt,
    // 1000 rounds of HMAC-SHA1, 32 bytes.
    const crypto::Bytes key = crypto::Pbkdf2HmacSha1(crypto::AsBytes(DeviceIdentifier::Get()),
                                                     EncryptedJsonSaver<NoteRecord>::s_Salt, 1000, 32);
    struct Case {
        size_t jsonLength;
        size_t fileLength;
    };
    // Padding adds 1 to 16 bytes, a whole block when the text already fills its last one. So 31
    // pads to 32 and 32 pads to 48, and with the 16-byte IV the files are 48 and 64 bytes long.
    for (Case c : {Case{31, 48}, Case{32, 64}, Case{47, 64}, Case{48, 80}}) {
        SCOPED_TRACE(c.jsonLength);
        const std::string text(c.jsonLength - 8, 'a');
        saver.Save(Note(text));
        const std::string bytes = FileBytes();
        ASSERT_EQ(bytes.size(), c.fileLength);
        const crypto::Bytes plain = crypto::DecryptAes256Cbc(crypto::AsBytes(std::string_view(bytes).substr(16)), key,
                                                             crypto::AsBytes(std::string_view(bytes).substr(0, 16)));
        EXPECT_EQ(std::string(plain.begin(), plain.end()), "{\"t\":\"" + text + "\"}");
    }
}

TEST_F(EncryptedJsonSaverTest, TwoSavesOfOneRecordDifferAndBothLoad) {
    saver.Save(Note("same"));
    const std::string first = FileBytes();
    EXPECT_EQ(Loaded(), "same");
    saver.Save(Note("same"));
    const std::string second = FileBytes();
    EXPECT_EQ(Loaded(), "same");
    // Each save takes a new IV, so equal records give different files. Equal file bytes therefore
    // mean that no save took place, not merely that the content is the same.
    EXPECT_NE(first.substr(0, 16), second.substr(0, 16));
    EXPECT_NE(first, second);
}

TEST_F(EncryptedJsonSaverTest, MissingFileLoadsAsNoRecordAndLeavesNoFile) {
    // Starts with a record so that the failed load is seen to clear the pointer.
    auto data = std::make_unique<NoteRecord>();
    EXPECT_FALSE(saver.Load(data));
    EXPECT_EQ(data, nullptr);
    EXPECT_FALSE(files::Exists(saver.Filename()));

    saver.Save(Note("x"));
    saver.Delete();
    EXPECT_FALSE(saver.Load(data));
}

TEST_F(EncryptedJsonSaverTest, FileFromAnotherDeviceOrDamagedThrowsInsteadOfLoading) {
    saver.Save(Note("mine"));
    const std::string original = FileBytes();
    const crypto::Bytes key = EncryptedJsonSaver<NoteRecord>::DeriveKey();
    const crypto::Bytes iv(16, 3);
    // These two are encrypted with the right key, so decryption succeeds and the failure has to
    // come from reading the text as JSON.
    const crypto::Bytes emptyText = crypto::EncryptAes256Cbc({}, key, iv);
    const crypto::Bytes notJson = crypto::EncryptAes256Cbc(crypto::AsBytes("[1,2"), key, iv);
    auto withIv = [&](const crypto::Bytes& cipher) {
        return std::string(iv.begin(), iv.end()) + std::string(cipher.begin(), cipher.end());
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The saved text is 12 bytes, which makes a 32-byte file. Cutting 5 leaves 11 bytes of
    // ciphertext, not a whole number of 16-byte blocks.
    const Case damaged[] = {
        {"shorter than the IV", original.substr(0, 10)},
        {"ciphertext cut short", original.substr(0, original.size() - 5)},
        {"empty text", withIv(emptyText)},
        {"not JSON", withIv(notJson)},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.what);
        files::WriteAtomically(saver.Filename(), c.bytes);
        std::unique_ptr<NoteRecord> data;
        EXPECT_ANY_THROW(saver.Load(data));
        EXPECT_EQ(FileBytes(), c.bytes);  // loading never rewrites the file
    }

    // The same bytes under another device identifier (another data directory).
    test::TempDataDirectory otherDevice;
    EncryptedJsonSaver<NoteRecord> elsewhere("save");
    files::WriteAtomically(elsewhere.Filename(), original);
    std::unique_ptr<NoteRecord> data;
    EXPECT_ANY_THROW(elsewhere.Load(data));
}

TEST_F(EncryptedJsonSaverTest, WriteFailingMidwayLeavesThePreviousSaveLoadable) {
    saver.Save(Note("previous progress"));
    const std::string previous = FileBytes();
    // The new text is 37 bytes, so the full file would be 64. The limits stop the write before it
    // starts, inside the IV, right after it, and at two places in the ciphertext.
    for (size_t failAfter : {0u, 8u, 16u, 30u, 47u}) {
        SCOPED_TRACE(failAfter);
        WriteFaults::FailAfterBytes(failAfter);
        EXPECT_THROW(saver.Save(Note("new progress that never lands")), IoError);
        EXPECT_EQ(FileBytes(), previous);
        EXPECT_EQ(Loaded(), "previous progress");
    }
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 2u);  // the save and the device identifier; no temporary files
}

TEST(JsonSaverTest, PlainSaverWritesTheCompactUtf8TextWithoutAByteOrderMark) {
    test::TempDataDirectory dir;
    JsonSaver<NoteRecord> saver("plain");
    saver.Save(Note("h\u00e9"));
    // The accented letter takes two bytes in UTF-8. Comparing the whole file rules out an escaped
    // form, extra spaces and a leading mark.
    EXPECT_EQ(files::ReadAll(dir.File("plain")), "{\"t\":\"h\u00e9\"}");
    std::unique_ptr<NoteRecord> data;
    ASSERT_TRUE(saver.Load(data));
    EXPECT_EQ(data->text, "h\u00e9");
}

}  // namespace
}  // namespace hb
