/*
 * Reads, moves, removes and replaces files, turning system failures into IoError where the caller
 * must know of them. A replacement goes through AtomicFileWriter: Write fills a temporary file
 * beside the target and Commit renames it over the target, so a reader finds either the old
 * content or the new. A writer destroyed without a Commit deletes its temporary file. Write also
 * consults a process-wide fault record, which WriteFaults sets to make writes fail on demand.
 */
#include "engine/services/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/base/FileText.h"

namespace hb {

namespace {

// `budget` is how many more bytes may be written before a write fails; without a value no fault is
// armed. `everyWrite` keeps the fault armed after it has struck.
struct Faults {
    std::optional<size_t> budget;
    bool everyWrite = false;
};

Faults& TheFaults() {
    static Faults faults;
    return faults;
}

// An IoError for the call that just failed, carrying its errno.
IoError Failed(const std::string& what, const std::string& path) {
    // Copied first, since building the message could change errno.
    const int code = errno;
    return IoError(what + " '" + path + "': " + std::strerror(code), code);
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result is not empty for any of
// them.
std::string ParentOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A rename changes the directory, not the file, so the directory needs its own fsync for the new
// name to outlast a power cut.
void SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // best effort: some file systems refuse directory handles
    ::fsync(fd);
    ::close(fd);
}

void WriteAllTo(int fd, const char* data, size_t size, const std::string& path) {
    while (size > 0) {
        // write may take fewer bytes than asked: if 4096 of 10000 go through, the loop comes round
        // for the other 5904.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Failed("cannot write", path);
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

}  // namespace

namespace files {

bool Exists(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a regular file counts, while a directory does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Present(const std::string& path) {
    struct stat st {};
    // lstat looks at the name itself, so a directory or a link whose target is gone still counts
    // as present.
    return ::lstat(path.c_str(), &st) == 0;
}

std::string ReadAll(const std::string& path, size_t maxBytes) {
    FileText file = ReadFileText(path, maxBytes);
    switch (file.status) {
        case FileText::Status::Read: return std::move(file.bytes);
        case FileText::Status::TooLarge: throw FileTooLargeError("'" + path + "' is refused: " + file.reason);
        default: throw IoError("cannot read '" + path + "': " + file.reason);
    }
}

std::string MoveAside(const std::string& path, const std::string& suffix) {
    constexpr int k_MaxCopies = 1000;
    for (int n = 0; n < k_MaxCopies; ++n) {
        // With the suffix ".damaged", the names tried for "x" are "x.damaged", "x.damaged.1" and
        // so on up to "x.damaged.999".
        std::string target = path + suffix + (n == 0 ? std::string() : "." + std::to_string(n));
        // A hard link fails when the name is taken, so no earlier copy can be replaced,
        // not even by another process doing the same.
        if (::link(path.c_str(), target.c_str()) == 0) {
            // Both names exist until this unlink, so the content has a name throughout.
            if (::unlink(path.c_str()) != 0) throw Failed("cannot remove", path);
            SyncDirectory(ParentOf(path));
            return target;
        }
        if (errno == EEXIST) continue;
        const bool noLinks = errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOSYS;
        if (!noLinks) throw Failed("cannot move aside", path);
        // File systems without hard links: check, then rename.
        if (Present(target)) continue;
        if (::rename(path.c_str(), target.c_str()) != 0) throw Failed("cannot move aside", path);
        SyncDirectory(ParentOf(path));
        return target;
    }
    throw IoError("cannot move aside '" + path + "': " + std::to_string(k_MaxCopies) + " earlier copies are in the way");
}

void Remove(const std::string& path) {
    // A file that is already gone counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw Failed("cannot remove", path);
}

void Move(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) throw Failed("cannot rename", from);
}

void WriteAtomically(const std::string& path, std::string_view bytes, bool flushToDisk) {
    // If a step throws, the target keeps its old content and the temporary file is deleted.
    AtomicFileWriter writer(path, flushToDisk);
    writer.Write(bytes);
    writer.Commit();
}

// Counts only files really removed. A directory that cannot be opened gives 0, and an error while
// stepping ends the scan with the count so far. `match` must not throw, as noexcept would end the
// program.
int RemoveWhere(const std::string& directory, const std::function<bool(std::string_view name)>& match) noexcept {
    std::error_code error;
    std::filesystem::directory_iterator it(directory, error);
    int removed = 0;
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored) || !match(it->path().filename().string())) continue;
        if (std::filesystem::remove(it->path(), ignored)) ++removed;
    }
    return removed;
}

}  // namespace files

AtomicFileWriter::AtomicFileWriter(std::string path, bool flushToDisk)
    : m_Path(std::move(path)), m_FlushToDisk(flushToDisk) {
    // The result can be ignored: if the directory is still missing, mkostemp below fails and that
    // is reported.
    std::error_code ignored;
    std::filesystem::create_directories(ParentOf(m_Path), ignored);
    std::vector<char> name(m_Path.begin(), m_Path.end());
    // The temporary name extends the target's own path, which keeps both in one directory and lets
    // Commit rename within one file system. mkostemp overwrites the X's in the buffer.
    const char suffix[] = ".tmp-XXXXXX";
    name.insert(name.end(), suffix, suffix + sizeof suffix);  // keeps the terminating zero
    m_Fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_Fd < 0) throw Failed("cannot create a temporary file for", m_Path);
    m_TempPath = name.data();
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

void AtomicFileWriter::Write(std::string_view bytes) {
    if (m_Fd < 0) throw IoError("write after the file was closed: '" + m_Path + "'");
    Faults& faults = TheFaults();
    auto& budget = faults.budget;
    // With a budget of 10, a write of 4 leaves 6; a following write of 8 puts 6 bytes in the file
    // and throws ENOSPC, like a disk that fills midway.
    if (budget && bytes.size() > *budget) {
        size_t fits = *budget;
        if (faults.everyWrite) *budget = 0;
        else budget.reset();
        WriteAllTo(m_Fd, bytes.data(), fits, m_TempPath);
        throw IoError("cannot write '" + m_Path + "': no space left (injected fault)", ENOSPC);
    }
    if (budget) *budget -= bytes.size();
    WriteAllTo(m_Fd, bytes.data(), bytes.size(), m_TempPath);
}

void AtomicFileWriter::Commit() {
    if (m_Fd < 0) throw IoError("commit after the file was closed: '" + m_Path + "'");
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content. If this throws, m_Fd is still set and the destructor discards the file.
    if (m_FlushToDisk && ::fsync(m_Fd) != 0) throw Failed("cannot flush", m_TempPath);
    int fd = m_Fd;
    // From here on Discard does nothing, so the failure paths below delete the temporary file
    // themselves.
    m_Fd = -1;
    if (::close(fd) != 0) {
        // Built before the unlink, which could overwrite errno.
        IoError error = Failed("cannot close", m_TempPath);
        ::unlink(m_TempPath.c_str());
        throw error;
    }
    if (::rename(m_TempPath.c_str(), m_Path.c_str()) != 0) {
        IoError error = Failed("cannot replace", m_Path);
        ::unlink(m_TempPath.c_str());
        throw error;
    }
    if (m_FlushToDisk) SyncDirectory(ParentOf(m_Path));
}

void AtomicFileWriter::Discard() noexcept {
    if (m_Fd < 0) return;
    ::close(m_Fd);
    m_Fd = -1;
    ::unlink(m_TempPath.c_str());
}

// The name test cannot tell a live writer's temporary file from a dead one's, so no writer of
// `path` may be at work during this call.
int AtomicFileWriter::RemoveLeftovers(const std::string& path) noexcept {
    const std::string target = std::filesystem::path(path).filename().string();
    return files::RemoveWhere(ParentOf(path), [&](std::string_view name) { return IsTemporaryName(name, target); });
}

bool AtomicFileWriter::IsTemporaryName(std::string_view name, std::string_view target) noexcept {
    constexpr std::string_view k_Infix = ".tmp-";
    constexpr size_t k_SuffixLength = 6;  // the XXXXXX of mkostemp
    // For the target "save" a name must have 4 + 5 + 6 = 15 characters, as "save.tmp-a1B2c3" has.
    // Testing the length first also keeps the start given to substr in range; past the end it
    // would throw.
    return name.size() == target.size() + k_Infix.size() + k_SuffixLength && name.substr(0, target.size()) == target &&
           name.substr(target.size(), k_Infix.size()) == k_Infix;
}

// Lets `bytes` more bytes through, counted over all writers together, then fails one write and
// disarms itself.
void WriteFaults::FailAfterBytes(size_t bytes) noexcept { TheFaults() = {bytes, false}; }
void WriteFaults::FailEveryWrite() noexcept { TheFaults() = {0, true}; }
void WriteFaults::Disarm() noexcept { TheFaults() = {}; }
bool WriteFaults::Armed() noexcept { return TheFaults().budget.has_value(); }

}  // namespace hb
