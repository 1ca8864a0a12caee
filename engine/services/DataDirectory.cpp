/*
 * Works out the data directory from a process-wide override and three environment variables,
 * taking the first that is not empty. Path only builds text; EnsureExists is the call that touches
 * the disk.
 */
#include "engine/services/DataDirectory.h"

#include <cstdlib>
#include <filesystem>

namespace hb {

namespace {

std::string& OverrideSlot() {
    static std::string path;
    return path;
}

// A lone "/" stays as it is: "/data//" becomes "/data", but the root must not become an empty
// path.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// An unset variable and an empty one both give empty text, so Path moves on to the next choice.
std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::string DataDirectory::Path() {
    if (!OverrideSlot().empty()) return OverrideSlot();
    if (std::string dir = FromEnvironment("HOOFBEAT_DATA_DIR"); !dir.empty()) return WithoutTrailingSlash(dir);
    if (std::string xdg = FromEnvironment("XDG_DATA_HOME"); !xdg.empty()) return WithoutTrailingSlash(xdg) + "/hoofbeat";
    std::string home = FromEnvironment("HOME");
    if (home.empty()) home = ".";
    return WithoutTrailingSlash(home) + "/.local/share/hoofbeat";
}

std::string DataDirectory::EnsureExists() {
    std::string path = Path();
    std::filesystem::create_directories(path);
    return path;
}

std::string DataDirectory::FilePath(const std::string& name) { return Path() + "/" + name; }

void DataDirectory::SetOverride(std::string path) { OverrideSlot() = WithoutTrailingSlash(std::move(path)); }

const std::string& DataDirectory::Override() noexcept { return OverrideSlot(); }

}  // namespace hb
