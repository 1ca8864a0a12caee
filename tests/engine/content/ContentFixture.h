#pragma once
// An engine with the test content folder installed, and scratch content folders for
// cases that need files of their own.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Content.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {

inline std::string FixtureContentDir() { return std::string(HB_SOURCE_DIR) + "/tests/fixtures/content"; }

class ContentFixture : public EngineFixture {
protected:
    ContentFixture() : library(InstallContent(engine, FixtureContentDir())) {}
    ContentLibrary& library;
};

// A content folder written by the test and removed after it.
class TempContent {
public:
    TempContent() {
        static std::atomic<int> counter{0};
        m_Dir = (std::filesystem::temp_directory_path() /
                 ("hb-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                    .string();
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void Write(const std::string& file, const std::string& text) const {
        auto path = std::filesystem::path(m_Dir) / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    [[nodiscard]] const std::string& Dir() const noexcept { return m_Dir; }

private:
    std::string m_Dir;
};

}  // namespace hb::test
