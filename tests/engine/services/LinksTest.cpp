// The safe link opener: only absolute http and https links, handed on as one argument.
#include "engine/services/Links.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

// The stream operator lets googletest print a failing parameter by its name; without it the struct
// would be dumped as raw bytes.
struct LinkCase {
    const char* name;
    const char* url;
    bool accepted;
    friend std::ostream& operator<<(std::ostream& out, const LinkCase& c) { return out << c.name; }
};

// The opener belongs to Links itself, not to a test, so it outlives the fixture. The lambda holds
// this, which is why TearDown must replace it before the fixture is gone.
class LinksTest : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Links::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            // Reports success, so a false result from Links::Open in this test means that the link
            // was refused before it got here.
            return true;
        });
    }
    void TearDown() override {
        Links::SetOpener({});
        Log::SetConsoleEnabled(true);
    }
    std::vector<std::string> opened;
    LogCapture log;
};

TEST_P(LinksTest, OnlyAbsoluteWebLinksReachTheOpener) {
    const LinkCase& c = GetParam();
    EXPECT_EQ(Links::Open(c.url), c.accepted);
    // Checks the hand-over as well as the result: an accepted link arrives exactly once, and a
    // refused one must not arrive even though Open said false.
    EXPECT_EQ(opened.size(), c.accepted ? 1u : 0u);
    if (!c.accepted) {
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "only http and https links are opened"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinksTest,
    ::testing::Values(LinkCase{"Https", "https://store.example.org/apps/hoofbeat", true},
                      LinkCase{"HttpUpperCase", "HTTP://example.org/a?b=c&d", true},
                      LinkCase{"Ftp", "ftp://example.org/file", false},
                      LinkCase{"Script", "javascript:alert(1)", false},
                      LinkCase{"FileScheme", "file:///etc/passwd", false},
                      LinkCase{"NoHost", "https://", false},
                      LinkCase{"Space", "https://example.org/a b", false},
                      LinkCase{"ShellText", "https://x.org/;rm -rf ~", false},
                      LinkCase{"Newline", "https://example.org/\nrm", false},
                      LinkCase{"Option", "--help", false},
                      LinkCase{"Empty", "", false}),
    CaseName());

// In this mode Open still answers true for a good link, so callers go on as if it had opened, and
// the Info line is the trace that it leaves. The same check of the scheme applies: the mailto link
// gives false and a warning.
TEST(LinksLogModeTest, HeadlessRunsLogTheLinkInsteadOfOpeningIt) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    Links::SetMode(LinkMode::Log);
    EXPECT_TRUE(Links::Open("https://example.org/hoofbeat"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[LINK] Would open https://example.org/hoofbeat"));
    EXPECT_FALSE(Links::Open("mailto:someone@example.org"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[LINK] Refused to open 'mailto:someone@example.org': only http and https links are opened"));
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace hb::test
