#pragma once
// One recording in one file of the data directory's `recordings/` folder: a best ride of
// a level, the last battle. The file holds what it is (its kind and key) so that a file
// copied or renamed to another name is not shown as that one, and a SHA-256 of all of
// it, so that a damaged file is refused rather than played.
//
// Layout (integers little-endian):
//   "HBREC"                 magic, 5 bytes
//   u16 format version      k_RecordingFormatVersion
//   u16 + bytes             kind ("ride", "battle")
//   u16 + bytes             key (the level or battle name)
//   u32                     the payload's own version, for its reader
//   u32 + bytes             payload
//   32 bytes                SHA-256 of everything before it
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hb {

struct Recording {
    std::string kind;
    std::string key;
    uint32_t version = 0;
    std::string payload;
};

// A recording file is at most this large, whole; larger ones are neither written nor read.
inline constexpr size_t k_MaxRecordingBytes = 1024 * 1024;
inline constexpr uint16_t k_RecordingFormatVersion = 1;

// A recording that cannot be written as it is (too large, a kind or key that is no name).
class RecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "{data directory}/recordings/{kind}-{key}.rec". Kind and key are names of letters,
// digits, '_' and '-'; anything else (a '/', "..") throws RecordingError.
[[nodiscard]] std::string RecordingPath(std::string_view kind, std::string_view key);

// The file's bytes for `recording`; throws RecordingError when they would exceed
// k_MaxRecordingBytes.
[[nodiscard]] std::string EncodeRecording(const Recording& recording);

// Replaces the file at `path` atomically (a write cut short leaves the old one), making
// its folder when missing. Throws RecordingError (too large) or IoError (the system
// refused); the old file is then untouched.
void SaveRecording(const std::string& path, const Recording& recording);

// The recording at `path` when it is one of `kind` and `key`. A missing file answers
// nullopt silently. A damaged one (another magic or format version, another kind or key,
// a checksum that does not match, cut short, oversized) is moved aside to
// `path + ".damaged"`, logged as a warning with the reason, and answers nullopt; so is a
// file that cannot be read, except that it stays where it is.
[[nodiscard]] std::optional<Recording> LoadRecording(const std::string& path, std::string_view kind,
                                                     std::string_view key);

}  // namespace hb
