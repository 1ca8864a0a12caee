#include "engine/services/DeviceIdentifier.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/services/Crypto.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/DataDirectoryLock.h"
#include "engine/services/FileAccess.h"

namespace hb {

namespace {

constexpr size_t k_RandomBytes = 16;
constexpr size_t k_MaxLength = 256;
constexpr size_t k_MaxFileBytes = 4096;

std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

bool Usable(const std::string& id) {
    return !id.empty() && id.size() <= k_MaxLength &&
           std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

std::string NewIdentifier() {
    static const char k_Digits[] = "0123456789abcdef";
    crypto::Bytes bytes = crypto::SecureRandom(k_RandomBytes);
    std::string id;
    for (uint8_t b : bytes) {
        id += k_Digits[b >> 4];
        id += k_Digits[b & 0xf];
    }
    return id;
}

// The identifier kept in the file; empty when there is none. A file that is there but
// unusable is moved aside (never replaced: the save's key came from it) and counts as
// none. A read the system refuses throws IoError: then nothing is replaced either.
std::string ReadKept(const std::string& path) {
    if (!files::Present(path)) return {};
    std::string id;
    std::string problem;
    try {
        id = Trimmed(files::ReadAll(path, k_MaxFileBytes));
        if (!Usable(id)) problem = "it does not hold an identifier";
    } catch (const FileTooLargeError&) {
        problem = "it is far too large for one";
    }
    if (problem.empty()) return id;
    // The identifier itself is never logged; only where its file went.
    const std::string aside = files::MoveAside(path, DeviceIdentifier::k_DamagedSuffix);
    Log::Warning("[DEVICE] The device identifier file '{}' is damaged ({}); it is kept as '{}' and a new identifier is made",
                 path, problem, aside);
    return {};
}

constexpr std::string_view k_CandidateInfix = ".new-";

// The file a new identifier is written to before it is published: "device-id.new-PID".
std::string CandidatePath(const std::string& path) { return path + std::string(k_CandidateInfix) + std::to_string(::getpid()); }

// What a process that died while making an identifier leaves: its candidate file, the
// candidate's temporary file, or the temporary file of a publication by rename.
bool IsLeftover(std::string_view name) {
    const std::string_view target = DeviceIdentifier::k_FileName;
    if (AtomicFileWriter::IsTemporaryName(name, target)) return true;
    if (name.substr(0, target.size()) != target || name.substr(target.size(), k_CandidateInfix.size()) != k_CandidateInfix)
        return false;
    const std::string_view rest = name.substr(target.size() + k_CandidateInfix.size());
    const size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
    if (digits == 0) return false;
    return digits == rest.size() || AtomicFileWriter::IsTemporaryName(rest, rest.substr(0, digits));
}

// Two processes starting at once must agree on one identifier: the new one is published
// with link(), which fails when another process got there first, and then theirs is used.
std::optional<std::string> TryCreate(const std::string& path) {
    std::string candidate = NewIdentifier();
    std::string temp = CandidatePath(path);
    files::WriteAtomically(temp, candidate + "\n");
    const int linked = ::link(temp.c_str(), path.c_str());
    const int linkError = errno;
    files::Remove(temp);
    if (linked == 0) return candidate;
    if (linkError == EEXIST || files::Present(path)) return std::nullopt;
    // A file system without hard links: publish with a rename while the name is free.
    files::WriteAtomically(path, candidate + "\n");
    return candidate;
}

}  // namespace

std::string DeviceIdentifier::Get() {
    DataDirectory::EnsureExists();
    std::string path = DataDirectory::FilePath(k_FileName);
    DataDirectoryLock::RemoveLeftovers(DataDirectory::Path(), IsLeftover);
    // Read afresh each time: it is one small file, and a cached copy could outlive a
    // change of data directory.
    constexpr int k_Attempts = 3;
    for (int attempt = 0; attempt < k_Attempts; ++attempt) {
        if (std::string id = ReadKept(path); !id.empty()) return id;
        if (std::optional<std::string> created = TryCreate(path)) return *created;
    }
    throw IoError("cannot settle on a device identifier in '" + path + "'");
}

}  // namespace hb
