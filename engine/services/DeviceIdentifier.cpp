#include "engine/services/DeviceIdentifier.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "engine/services/Crypto.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/FileAccess.h"

namespace hb {

namespace {

constexpr size_t k_RandomBytes = 16;
constexpr size_t k_MaxLength = 256;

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

std::string ReadUsable(const std::string& path) {
    if (!files::Exists(path)) return {};
    std::string id = Trimmed(files::ReadAll(path));
    return Usable(id) ? id : std::string();
}

// Two processes starting at once must agree on one identifier: the new one is published
// with link(), which fails when another process got there first, and then theirs is used.
std::string CreateOnce(const std::string& path) {
    std::string candidate = NewIdentifier();
    std::string temp = path + ".new-" + std::to_string(::getpid());
    files::WriteAtomically(temp, candidate + "\n");
    int linked = ::link(temp.c_str(), path.c_str());
    files::Remove(temp);
    if (linked == 0) return candidate;
    if (std::string existing = ReadUsable(path); !existing.empty()) return existing;
    // The file there is unusable: replace it.
    files::WriteAtomically(path, candidate + "\n");
    return candidate;
}

}  // namespace

std::string DeviceIdentifier::Get() {
    DataDirectory::EnsureExists();
    std::string path = DataDirectory::FilePath(k_FileName);
    // Read afresh each time: it is one small file, and a cached copy could outlive a
    // change of data directory.
    std::string id = ReadUsable(path);
    return id.empty() ? CreateOnce(path) : id;
}

}  // namespace hb
