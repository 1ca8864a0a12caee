/*
 * Checks which of four sources decides the data directory by setting them all for each case and
 * reading the result. Environment variables are changed through a scoped object and the override
 * is put back at the end, so other tests in the process see what they had before.
 */
#include "engine/services/DataDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace hb {
namespace {

// Sets or clears one environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        // The old value is copied before the change, because the pointer from getenv may not stay
        // valid after setenv.
        if (const char* old = ::getenv(name)) m_Old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_Old) ::setenv(m_Name, m_Old->c_str(), 1);
        else ::unsetenv(m_Name);
    }

private:
    const char* m_Name;
    // Empty means the variable was not set at all, which is different from being set to an empty
    // string.
    std::optional<std::string> m_Old;
};

struct Resolution {
    const char* overridePath;
    const char* dataDirEnv;
    const char* xdg;
    const char* home;
    const char* expected;
};

TEST(DataDirectoryTest, ResolvesOverrideThenEnvironmentThenXdgThenHome) {
    // Each row takes away the source that won the row above. Trailing slashes are dropped, and in
    // the last row empty variables count as unset.
    const Resolution cases[] = {
        {"/flag/dir/", "/env/dir", "/xdg", "/home/u", "/flag/dir"},
        {"", "/env/dir/", "/xdg", "/home/u", "/env/dir"},
        {"", nullptr, "/xdg", "/home/u", "/xdg/hoofbeat"},
        {"", "", "", "/home/u", "/home/u/.local/share/hoofbeat"},
    };
    const std::string previous = DataDirectory::Override();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv env("HOOFBEAT_DATA_DIR", c.dataDirEnv);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        DataDirectory::SetOverride(c.overridePath);
        EXPECT_EQ(DataDirectory::Path(), c.expected);
        EXPECT_EQ(DataDirectory::FilePath("save"), std::string(c.expected) + "/save");
    }
    DataDirectory::SetOverride(previous);
}

}  // namespace
}  // namespace hb
