#pragma once
// Synchronous file access for the services: whole-file reads, removal, and writes that
// replace a file atomically, so a write cut short (full disk, crash, killed process)
// leaves the previous contents in place instead of a truncated file.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hb {

// The system refused an operation on a file (permissions, a directory in the way, an
// I/O error, a full disk). The file itself may be intact.
class IoError : public std::runtime_error {
public:
    explicit IoError(const std::string& what, int code = 0) : std::runtime_error(what), m_Code(code) {}
    // The system's error number (errno) behind it; 0 when there is none.
    [[nodiscard]] int Code() const noexcept { return m_Code; }

private:
    int m_Code;
};

// A file larger than its reader accepts; nothing of it was read.
class FileTooLargeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace files {

inline constexpr size_t k_NoSizeLimit = static_cast<size_t>(-1);

// A regular file is at `path`.
[[nodiscard]] bool Exists(const std::string& path);
// Anything is at `path` (a file, a directory, a link...).
[[nodiscard]] bool Present(const std::string& path);
// The whole file; throws IoError when it cannot be opened or read (or is not a regular
// file), FileTooLargeError when it has more than `maxBytes` (checked before reading).
[[nodiscard]] std::string ReadAll(const std::string& path, size_t maxBytes = k_NoSizeLimit);
// Renames the file to `path + suffix`, or when that is taken `path + suffix + ".1"`,
// ".2"...: an earlier copy is never replaced. Answers the name used; throws IoError.
std::string MoveAside(const std::string& path, const std::string& suffix);
// Removes the file if it is there; throws IoError only when removal itself fails.
void Remove(const std::string& path);
// Renames `from` to `to`, replacing `to`; throws IoError on failure.
void Move(const std::string& from, const std::string& to);
// Writes the whole file atomically (see AtomicFileWriter).
void WriteAtomically(const std::string& path, std::string_view bytes, bool flushToDisk = true);
// Removes the regular files directly in `directory` whose names `match` accepts; never
// throws. Answers how many were removed.
int RemoveWhere(const std::string& directory, const std::function<bool(std::string_view name)>& match) noexcept;

}  // namespace files

// Writes into a temporary file in the target's directory and renames it over the target
// on Commit. Until then the target is untouched; a writer destroyed without Commit
// removes its temporary file. With `flushToDisk` the data and the rename are forced to
// the device (fsync of the file and of the directory), so the replacement also survives
// a power cut; without it only a crash of the program is covered.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string path, bool flushToDisk = true);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void Write(std::string_view bytes);
    void Commit();
    void Discard() noexcept;
    [[nodiscard]] bool IsOpen() const noexcept { return m_Fd >= 0; }
    [[nodiscard]] const std::string& Path() const noexcept { return m_Path; }

    // Removes the temporary files that writers of `path` left behind when the process
    // died before Commit or Discard. Call it only while no other writer of `path` runs
    // (the savers do it when they load, at start-up). Returns how many were removed.
    static int RemoveLeftovers(const std::string& path) noexcept;
    // Whether `name` (a bare file name) is one a writer of the file named `target` gives
    // its temporary file.
    [[nodiscard]] static bool IsTemporaryName(std::string_view name, std::string_view target) noexcept;

private:
    std::string m_Path;
    std::string m_TempPath;
    int m_Fd = -1;
    bool m_FlushToDisk;
};

// A seam for tests and soak runs: makes file writes fail part-way, as a full disk would.
class WriteFaults {
public:
    // After `bytes` more bytes have been written (by any AtomicFileWriter), the next write
    // stores what still fits and throws IoError. The fault fires once and disarms itself.
    static void FailAfterBytes(size_t bytes) noexcept;
    // A disk that is full and stays full: every write from now on stores nothing and
    // throws IoError (ENOSPC), until Disarm.
    static void FailEveryWrite() noexcept;
    static void Disarm() noexcept;
    [[nodiscard]] static bool Armed() noexcept;
};

}  // namespace hb
