#pragma once
// A scratch folder for a benchmark's saves, preferences and device id: made empty,
// removed with everything in it when the object goes.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace hb::bench {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hoofbeat-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        m_Path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::string& Path() const noexcept { return m_Path; }

private:
    std::string m_Path;
};

}  // namespace hb::bench
