/*
 * Reads a regular file whole into memory through POSIX calls, within the caller's byte limit.
 * ReadFileText opens the path, checks type and size on the descriptor, then reads in chunks until
 * the end. Each failure returns early through Failed or TooLarge, with no bytes but a reason in
 * words.
 */
#include "engine/base/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hb {

namespace {

FileText Failed(FileText::Status status, std::string reason, uint64_t size = 0) {
    FileText out;
    out.status = status;
    out.reason = std::move(reason);
    out.size = size;
    return out;
}

FileText TooLarge(uint64_t size, size_t maxBytes) {
    return Failed(FileText::Status::TooLarge,
                  "the file has " + std::to_string(size) + " bytes, more than the " + DescribeByteCount(maxBytes) +
                      " allowed",
                  size);
}

}  // namespace

std::string DescribeByteCount(uint64_t bytes) {
    constexpr uint64_t k_KiB = 1024, k_MiB = k_KiB * 1024, k_GiB = k_MiB * 1024;
    // A unit is used only when it divides the count exactly, so no limit is rounded: 1572864 gives
    // "1536 KiB", while 1536 gives "1536 bytes".
    if (bytes >= k_GiB && bytes % k_GiB == 0) return std::to_string(bytes / k_GiB) + " GiB";
    if (bytes >= k_MiB && bytes % k_MiB == 0) return std::to_string(bytes / k_MiB) + " MiB";
    if (bytes >= k_KiB && bytes % k_KiB == 0) return std::to_string(bytes / k_KiB) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

FileText ReadFileText(const std::string& path, size_t maxBytes) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here and never reach the
    // regular file check below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Failed(FileText::Status::Missing, "there is no such file");
        return Failed(FileText::Status::Refused, std::strerror(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks the open descriptor, not the path, so the type and size belong to the file being read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return Failed(FileText::Status::Refused, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return Failed(FileText::Status::NotAFile, "it is not a regular file");
    const auto size = static_cast<uint64_t>(st.st_size);
    if (size > maxBytes) return TooLarge(size, maxBytes);

    FileText out;
    out.size = size;
    out.bytes.reserve(static_cast<size_t>(size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the call before it read anything, so it is simply tried again.
            if (errno == EINTR) continue;
            return Failed(FileText::Status::Refused, std::strerror(errno), size);
        }
        if (n == 0) break;
        // The file may grow while it is read; the limit holds for what is read, too.
        if (out.bytes.size() + static_cast<size_t>(n) > maxBytes) return TooLarge(out.bytes.size() + static_cast<size_t>(n), maxBytes);
        out.bytes.append(buffer, static_cast<size_t>(n));
    }
    out.status = FileText::Status::Read;
    return out;
}

}  // namespace hb
