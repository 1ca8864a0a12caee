#pragma once
// Where everything that must outlive the program is kept: the save file, preferences,
// the device identifier and the analytics log.
//
// Resolution order: the override set by the app's --data-dir flag (or a test), then the
// HOOFBEAT_DATA_DIR environment variable, then $XDG_DATA_HOME/hoofbeat, then
// ~/.local/share/hoofbeat. The answer is read afresh on every call, so a test that points
// the override at a fresh temporary folder is seen by every service at once.
#include <string>

namespace hb {

class DataDirectory {
public:
    // The directory path, without a trailing slash. It may not exist yet.
    [[nodiscard]] static std::string Path();
    // Creates the directory (and its parents) when missing; returns its path.
    static std::string EnsureExists();
    // The full path of a file directly inside the directory ("{dir}/{name}").
    [[nodiscard]] static std::string FilePath(const std::string& name);

    // An empty override clears it.
    static void SetOverride(std::string path);
    [[nodiscard]] static const std::string& Override() noexcept;
};

}  // namespace hb
