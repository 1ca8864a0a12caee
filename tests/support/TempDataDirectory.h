#pragma once
// A fresh, empty data directory for one test: every service that keeps files (saves,
// preferences, device identifier, analytics) uses it while the object lives, and the test
// holds its lock as the game does.
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/DataDirectory.h"
#include "engine/services/DataDirectoryLock.h"

namespace hb::test {

class TempDataDirectory {
public:
    TempDataDirectory() : m_Previous(DataDirectory::Override()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "hoofbeat-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
        m_Path = pattern;
        DataDirectory::SetOverride(m_Path);
        m_Lock.emplace(m_Path);
    }
    ~TempDataDirectory() {
        m_Lock.reset();
        DataDirectory::SetOverride(m_Previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempDataDirectory(const TempDataDirectory&) = delete;
    TempDataDirectory& operator=(const TempDataDirectory&) = delete;

    [[nodiscard]] const std::string& Path() const noexcept { return m_Path; }
    [[nodiscard]] std::string File(const std::string& name) const { return m_Path + "/" + name; }
    // Points the services here again (after a test pointed them elsewhere).
    void Use() const { DataDirectory::SetOverride(m_Path); }
    // Lets go of the directory's lock, as a game that never took it would be.
    void Unlock() { m_Lock.reset(); }

private:
    std::string m_Previous;
    std::string m_Path;
    std::optional<DataDirectoryLock> m_Lock;
};

}  // namespace hb::test
