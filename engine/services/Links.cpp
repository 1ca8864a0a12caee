/*
 * Checks a link, then hands it to a replaceable handler, to the log or to a separate opener
 * program. Links::Open runs RefusalReason first, so no later step sees a link that failed a check.
 * StartOpener launches the program and records its process in s_Running; CollectEndedOpeners polls
 * that list and drops what has ended, called by LinkSystem at frame end and again before the next
 * start. The settings and the list belong to the process, not to one engine.
 */
#include "engine/services/Links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

extern char** environ;

namespace hb {

namespace {

constexpr const char* k_DefaultProgram = "xdg-open";

// A started process that has not been collected yet. The program name is a copy, since
// SetOpenerProgram may change s_Program before the process ends and ReportEnd has to name the one
// that ran.
struct RunningOpener {
    pid_t pid;
    std::string program;
    std::string url;
};

LinkMode s_Mode = LinkMode::Log;
// When set, it takes precedence over s_Mode, and its answer becomes the result of Open.
std::function<bool(const std::string&)> s_Opener;
std::string s_Program = k_DefaultProgram;
std::vector<RunningOpener> s_Running;

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// A refused link may hold anything; its log line must stay one readable line.
std::string Printable(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

void ReportEnd(const RunningOpener& opener, int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    if (WIFEXITED(status))
        Log::Warning("[LINK] The opener {} ended with status {} for {}", opener.program, WEXITSTATUS(status), opener.url);
    else if (WIFSIGNALED(status))
        Log::Warning("[LINK] The opener {} was ended by signal {} for {}", opener.program, WTERMSIG(status), opener.url);
}

// Starts `program url` without a shell and without waiting for it.
bool StartOpener(const std::string& url) {
    Links::CollectEndedOpeners();
    // posix_spawnp takes an array of non-const char pointers, so both strings are copied into
    // writable, zero-terminated buffers that live until the call returns.
    std::vector<char> program(s_Program.begin(), s_Program.end());
    program.push_back('\0');
    std::vector<char> argument(url.begin(), url.end());
    argument.push_back('\0');
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The error number comes back as the result, not through errno; 0 means `child` holds the new
    // process.
    const int error = ::posix_spawnp(&child, program.data(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("[LINK] Cannot start {} for '{}': {}", s_Program, url, std::strerror(error));
        return false;
    }
    s_Running.push_back({child, s_Program, url});
    return true;
}

class LinkSystem final : public EngineSystem {
public:
    void OnFrameEnd() override { Links::CollectEndedOpeners(); }
};

}  // namespace

void InstallLinks(Engine& engine) {
    if (!engine.GetSystem<LinkSystem>()) engine.AddSystem(std::make_unique<LinkSystem>());
}

std::string Links::RefusalReason(const std::string& url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return "it holds a control character";
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return "only http and https links are opened";
    if (url.size() == rest || url[rest] == '/') return "it names no host";
    if (url.find(' ') != std::string::npos) return "it holds a space";
    return {};
}

bool Links::IsSafe(const std::string& url) { return RefusalReason(url).empty(); }

bool Links::Open(const std::string& url) {
    if (const std::string reason = RefusalReason(url); !reason.empty()) {
        Log::Warning("[LINK] Refused to open '{}': {}", Printable(url), reason);
        return false;
    }
    if (s_Opener) return s_Opener(url);
    if (s_Mode == LinkMode::Log) {
        Log::Info("[LINK] Would open {}", url);
        return true;
    }
    Log::Info("[LINK] Opening {}", url);
    return StartOpener(url);
}

size_t Links::CollectEndedOpeners() {
    // Erasing moves the next entry into slot `i`, so the index advances only past a process that
    // still runs.
    for (size_t i = 0; i < s_Running.size();) {
        int status = 0;
        pid_t done = ::waitpid(s_Running[i].pid, &status, WNOHANG);
        while (done < 0 && errno == EINTR) done = ::waitpid(s_Running[i].pid, &status, WNOHANG);
        if (done == 0) {
            ++i;
            continue;
        }
        // Ended (or collected elsewhere, ECHILD): either way it no longer runs.
        if (done > 0) ReportEnd(s_Running[i], status);
        s_Running.erase(s_Running.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return s_Running.size();
}

size_t Links::RunningOpeners() { return s_Running.size(); }

void Links::SetMode(LinkMode mode) noexcept { s_Mode = mode; }

LinkMode Links::Mode() noexcept { return s_Mode; }

void Links::SetOpener(std::function<bool(const std::string&)> opener) { s_Opener = std::move(opener); }

void Links::SetOpenerProgram(std::string program) {
    s_Program = program.empty() ? k_DefaultProgram : std::move(program);
}

}  // namespace hb
