// Benchmarks open real scenes, and scenes that hold a game manager save as they run; the
// whole benchmark process keeps its saves, preferences and device id in a scratch folder
// (through the environment, so a benchmark that sets and clears its own override falls
// back to it too), never in the player's own.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class ScratchDataDirectory {
public:
    ScratchDataDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hoofbeat-bench-data-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        m_Path = pattern;
        ::setenv("HOOFBEAT_DATA_DIR", m_Path.c_str(), 1);
    }
    ~ScratchDataDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    ScratchDataDirectory(const ScratchDataDirectory&) = delete;
    ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

private:
    std::string m_Path;
};

const ScratchDataDirectory g_Scratch;

}  // namespace
