#pragma once
// Reading a whole file of bounded size. Every loader of outside files (content, the save,
// preferences, input scripts, the device identifier) states how large its files may be;
// a larger file is refused from its size alone, before a byte of it is read, so a huge or
// endless file costs neither time nor memory.
#include <cstddef>
#include <cstdint>
#include <string>

namespace hb {

struct FileText {
    enum class Status {
        Read,      // `bytes` holds the whole file
        Missing,   // nothing at the path
        NotAFile,  // something other than a regular file (a directory, a device)
        Refused,   // the system refused to open or read it (permissions, I/O error)
        TooLarge,  // larger than the limit; nothing was read
    };
    Status status = Status::Missing;
    std::string bytes;
    uint64_t size = 0;   // the file's size when known
    std::string reason;  // for every status but Read: why, in words
};

[[nodiscard]] FileText ReadFileText(const std::string& path, size_t maxBytes);

// "16 MiB", "512 KiB", "300 bytes": limits in messages.
[[nodiscard]] std::string DescribeByteCount(uint64_t bytes);

}  // namespace hb
