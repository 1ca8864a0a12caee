// The safe link opener: only absolute http and https links, handed on as one argument.
#include "engine/services/Links.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/base/Log.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// One link with its expected verdict; the refusal text is compared both with the reason Links
// returns and with the logged warning.
struct LinkCase {
    const char* name;
    const char* url;
    const char* refusal;  // null when the link is accepted
    friend std::ostream& operator<<(std::ostream& out, const LinkCase& c) { return out << c.name; }
};

class LinksTest : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Links::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener holds a pointer to this fixture, so it has to be removed before the fixture
        // is destroyed.
        Links::SetOpener({});
        Log::SetConsoleEnabled(true);
    }
    std::vector<std::string> opened;
    LogCapture log;
};

TEST_P(LinksTest, OnlyAbsoluteWebLinksReachTheOpener) {
    const LinkCase& c = GetParam();
    const bool accepted = c.refusal == nullptr;
    EXPECT_EQ(Links::Open(c.url), accepted);
    EXPECT_EQ(Links::IsSafe(c.url), accepted);
    // A refused link must not get as far as the opener, and an accepted one must reach it exactly
    // once.
    EXPECT_EQ(opened.size(), accepted ? 1u : 0u);
    if (!accepted) {
        EXPECT_EQ(Links::RefusalReason(c.url), c.refusal);
        // The match starts at the quote that closes the link, because control characters in the
        // link itself are logged in another form.
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, std::string("': ") + c.refusal)) << c.refusal;
    }
}

constexpr const char* k_NotWeb = "only http and https links are opened";
constexpr const char* k_Control = "it holds a control character";

INSTANTIATE_TEST_SUITE_P(
    Links, LinksTest,
    ::testing::Values(LinkCase{"Https", "https://store.example.org/apps/hoofbeat", nullptr},
                      LinkCase{"HttpUpperCase", "HTTP://example.org/a?b=c&d", nullptr},
                      LinkCase{"Ftp", "ftp://example.org/file", k_NotWeb},
                      LinkCase{"Script", "javascript:alert(1)", k_NotWeb},
                      LinkCase{"FileScheme", "file:///etc/passwd", k_NotWeb},
                      LinkCase{"NoHost", "https://", "it names no host"},
                      LinkCase{"NoHostButAPath", "https:///etc/passwd", "it names no host"},
                      LinkCase{"Space", "https://example.org/a b", "it holds a space"},
                      LinkCase{"ShellText", "https://x.org/;rm -rf ~", "it holds a space"},
                      LinkCase{"Newline", "https://example.org/\nrm", k_Control},
                      LinkCase{"Tab", "https://example.org/\tx", k_Control},
                      LinkCase{"Delete", "https://example.org/\x7f", k_Control},
                      LinkCase{"LeadingEscape", "\x1bhttps://example.org/", k_Control},
                      LinkCase{"Option", "--help", k_NotWeb},
                      LinkCase{"Empty", "", k_NotWeb}),
    CaseName());

TEST(LinksLogModeTest, HeadlessRunsLogTheLinkInsteadOfOpeningIt) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    // In this mode Open still returns true for an accepted link, so callers see the same result as
    // when it is really opened.
    Links::SetMode(LinkMode::Log);
    EXPECT_TRUE(Links::Open("https://example.org/hoofbeat"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[LINK] Would open https://example.org/hoofbeat"));
    EXPECT_FALSE(Links::Open("mailto:someone@example.org"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[LINK] Refused to open 'mailto:someone@example.org': only http and https links are opened"));
    EXPECT_FALSE(Links::Open("https://example.org/\r\nX"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[LINK] Refused to open 'https://example.org/??X': it holds a control character"));
    Log::SetConsoleEnabled(true);
}

// The platform opener may keep running as long as the browser it started (a browser that
// runs in the foreground): the game goes on stepping frames meanwhile, and the opener is
// collected by the frames once it ends.
class LinksPlatformTest : public EngineFixture {
protected:
    // The paths below are member initialisers built from the base fixture's dataDirectory, so they
    // are ready when this body runs.
    LinksPlatformTest() {
        InstallLinks(engine);
        // Records its arguments, then holds until the test releases it (or 10 s pass, so a
        // game that waits for it is not held for ever).
        std::ofstream(opener) << "#!/bin/sh\n"
                              << "printf '%s\\n' \"$#\" \"$1\" > '" << dataDirectory.File("arguments") << "'\n"
                              << "i=0\n"
                              << "while [ ! -e '" << release << "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
                              << "touch '" << ended << "'\n"
                              << "exit 3\n";
        // The script is started as a program in its own right, so it needs the execute permission.
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        Links::SetMode(LinkMode::Platform);
        Links::SetOpenerProgram(opener);
    }
    ~LinksPlatformTest() override {
        // Creating the release file lets a script that is still waiting end, even when a test
        // stopped early. The braces matter: with parentheses this would declare a variable named
        // release.
        std::ofstream{release};
        Links::SetOpenerProgram({});
        Links::SetMode(LinkMode::Log);
    }
    // Steps frames until every opener is collected (bounded: the opener ends within 10 s).
    int StepUntilCollected() {
        int frames = 0;
        // 2000 frames with 10 ms of sleep each give at least 20 s, twice the longest wait of the
        // script.
        for (; Links::RunningOpeners() > 0 && frames < 2000; ++frames) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return frames;
    }
    const std::string opener = dataDirectory.File("slow-opener");
    const std::string release = dataDirectory.File("release");
    const std::string ended = dataDirectory.File("ended");
};

TEST_F(LinksPlatformTest, TheGameKeepsSteppingWhileTheOpenerRuns) {
    // The link has no space, so it is accepted, yet a shell would expand the $(...) and split at
    // the semicolon. Its unchanged arrival shows that no shell read it.
    const std::string url = "https://example.org/a?b=c&d=$(touch${IFS}x);id";
    ASSERT_TRUE(Links::Open(url));
    int steppedWhileRunning = 0;
    for (int f = 0; f < 30; ++f) {
        Step();
        // The script writes this file only after its release or its 10 s limit. Had Open waited
        // for it, the file would exist from the first frame and the count would be 0.
        if (!std::filesystem::exists(ended)) ++steppedWhileRunning;
    }
    EXPECT_EQ(steppedWhileRunning, 30) << "Open waited for the opener to end";
    EXPECT_EQ(Links::RunningOpeners(), 1u);

    // From here on the script can leave its loop; the frames stepped next notice that it ended.
    std::ofstream{release};
    StepUntilCollected();
    EXPECT_EQ(Links::RunningOpeners(), 0u) << "the frames collect the ended opener";
    EXPECT_TRUE(std::filesystem::exists(ended));
    std::ifstream arguments(dataDirectory.File("arguments"));
    const std::string text{std::istreambuf_iterator<char>(arguments), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "1\n" + url + "\n") << "one argument, never through a shell";
    // The script's exit code 3 comes back in the warning, though Open had already returned true: a
    // late failure is only logged.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[LINK] The opener " + opener + " ended with status 3 for " + url));
}

TEST_F(LinksPlatformTest, AnOpenerThatCannotStartIsReported) {
    const std::string missing = dataDirectory.File("no-such-opener");
    Links::SetOpenerProgram(missing);
    // A program that cannot be started is known at once, so Open itself returns false and nothing
    // is left for the frames to collect.
    EXPECT_FALSE(Links::Open("https://example.org/"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error,
                                      "[LINK] Cannot start " + missing + " for 'https://example.org/': "));
    EXPECT_EQ(Links::RunningOpeners(), 0u);
}

}  // namespace
}  // namespace hb::test
