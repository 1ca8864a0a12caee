/*
 * Packs a recording into checksummed bytes, writes them as one file and takes them apart again.
 * SaveRecording encodes first and then replaces the file. LoadRecording clears leftovers, reads
 * with a size limit and hands the bytes to Decode, whose answer is a reason for refusal or
 * nothing. EncodeRecording and Decode must go through the same fields in the same order, so a
 * change to one needs the same change in the other.
 */
#include "game/replay/RecordingFile.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/replay/Bytes.h"
#include "engine/services/Crypto.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/DataDirectoryLock.h"
#include "engine/services/FileAccess.h"

namespace hb {

namespace {

constexpr std::string_view k_Magic = "HBREC";

// Spelled-out ASCII ranges keep the answer independent of the locale, which std::isalnum is not.
bool IsName(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// The digest as its raw 32 bytes, not as hex text, so that its size agrees with k_Sha256Length.
std::string Checksum(std::string_view bytes) {
    crypto::Bytes digest = crypto::Sha256(crypto::AsBytes(bytes));
    return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

// Why `bytes` is not the recording of `kind` and `key`, or nothing when it is one.
std::optional<std::string> Decode(std::string_view bytes, std::string_view kind, std::string_view key, Recording& out) {
    if (bytes.size() < k_Magic.size() || bytes.substr(0, k_Magic.size()) != k_Magic) return "not a recording";
    if (bytes.size() < k_Magic.size() + crypto::k_Sha256Length) return "truncated";
    try {
        ByteReader reader(bytes);
        reader.Raw(k_Magic.size());
        const uint16_t format = reader.U16();
        // Checked before any other field is read, since the layout of the rest depends on the
        // format version.
        if (format != k_RecordingFormatVersion) return "format version " + std::to_string(format);
        out.kind = reader.Text();
        out.key = reader.Text();
        out.version = reader.U32();
        // The inner U32 consumes the length before Raw takes that many bytes. A damaged length
        // larger than what is left throws in Raw and ends as a refusal.
        out.payload = reader.Raw(reader.U32());
        // Has to be taken before the checksum is read: it marks the end of the bytes that the
        // checksum covers.
        const size_t covered = reader.Offset();
        const std::string_view checksum = reader.Raw(crypto::k_Sha256Length);
        // The checksum does not cover anything behind itself, so extra bytes need a test of their
        // own.
        if (reader.Remaining() != 0) return "bytes after the checksum";
        if (checksum != Checksum(bytes.substr(0, covered))) return "checksum mismatch";
    } catch (const RecordingFormatError& error) {
        return error.what();
    }
    // Compared only after the checksum has matched, so an intact file under the wrong name gets
    // its own reason. By now `out` is filled, and the caller may use it only when nothing is
    // returned.
    if (out.kind != kind) return "kind \"" + out.kind + "\" where \"" + std::string(kind) + "\" was expected";
    if (out.key != key) return "key \"" + out.key + "\" where \"" + std::string(key) + "\" was expected";
    return std::nullopt;
}

// A killed writer leaves its temporary file beside the recording; only the game that holds
// the data directory may take it away (another one may be writing it right now).
void RemoveLeftovers(const std::string& path) {
    if (!DataDirectoryLock::HeldByThisProcess(DataDirectory::Path())) return;
    const std::filesystem::path file(path);
    const std::string target = file.filename().string();
    files::RemoveWhere(file.parent_path().string(),
                       [&](std::string_view name) { return AtomicFileWriter::IsTemporaryName(name, target); });
}

}  // namespace

std::string RecordingPath(std::string_view kind, std::string_view key) {
    if (!IsName(kind) || !IsName(key))
        throw RecordingError("a recording's kind and key are names: \"" + std::string(kind) + "\", \"" +
                             std::string(key) + "\"");
    return DataDirectory::Path() + "/recordings/" + std::string(kind) + "-" + std::string(key) + ".rec";
}

std::string EncodeRecording(const Recording& recording) {
    // The terms follow the writes below: magic, format, kind, key, version, payload length,
    // payload, checksum. Kind "ride", key "tunnel" and a payload of 100 bytes make 5 + 2 + 2 + 4 +
    // 2 + 6 + 4 + 4 + 100 + 32 = 161. The limit check also keeps the payload size within the
    // 32-bit cast further down.
    const size_t size = k_Magic.size() + 2 + 2 + recording.kind.size() + 2 + recording.key.size() + 4 + 4 +
                        recording.payload.size() + crypto::k_Sha256Length;
    if (size > k_MaxRecordingBytes)
        throw RecordingError("recording " + recording.kind + "-" + recording.key + " of " + std::to_string(size) +
                             " bytes exceeds the limit of " + std::to_string(k_MaxRecordingBytes) + " bytes");
    ByteWriter writer;
    writer.Raw(k_Magic);
    writer.U16(k_RecordingFormatVersion);
    writer.Text(recording.kind);
    writer.Text(recording.key);
    writer.U32(recording.version);
    writer.U32(static_cast<uint32_t>(recording.payload.size()));
    writer.Raw(recording.payload);
    // The checksum is computed from the bytes written so far, before Raw appends it, so it must
    // remain the last write.
    writer.Raw(Checksum(writer.Bytes()));
    return writer.Take();
}

void SaveRecording(const std::string& path, const Recording& recording) {
    // Encoding comes first so that an oversized recording throws before a folder is made or a file
    // touched.
    const std::string bytes = EncodeRecording(recording);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code error;
        // A folder that already exists sets no error here.
        std::filesystem::create_directories(folder, error);
        if (error) throw IoError("cannot make the folder " + folder.string() + ": " + error.message(), error.value());
    }
    files::WriteAtomically(path, bytes);
}

std::optional<Recording> LoadRecording(const std::string& path, std::string_view kind, std::string_view key) {
    RemoveLeftovers(path);
    if (!files::Present(path)) return std::nullopt;
    std::string bytes;
    std::string reason;
    try {
        bytes = files::ReadAll(path, k_MaxRecordingBytes);
    } catch (const FileTooLargeError&) {
        // Only notes the reason instead of returning, so an oversized file reaches the move aside
        // below, while the read error in the next handler leaves the file in place.
        reason = "larger than " + std::to_string(k_MaxRecordingBytes) + " bytes";
    } catch (const IoError& error) {
        Log::Warning("[REPLAY] Cannot read the recording {}: {}", path, error.what());
        return std::nullopt;
    }
    Recording recording;
    if (reason.empty()) {
        std::optional<std::string> fault = Decode(bytes, kind, key, recording);
        if (!fault) return recording;
        reason = *fault;
    }
    try {
        // Moving the file frees `path`, so later loads find nothing there until a new save. If the
        // move fails, the answer is still nullopt.
        const std::string aside = files::MoveAside(path, ".damaged");
        Log::Warning("[REPLAY] The recording {} is damaged ({}); kept as {}", path, reason, aside);
    } catch (const IoError& error) {
        Log::Warning("[REPLAY] The recording {} is damaged ({}) and cannot be moved aside: {}", path, reason,
                     error.what());
    }
    return std::nullopt;
}

}  // namespace hb
