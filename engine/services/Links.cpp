/*
 * Checks a link with IsSafe, then sends it to one of three places: a custom opener if one is set,
 * the log in Log mode, or xdg-open in a child process. The mode and the opener are process-wide.
 */
#include "engine/services/Links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"

extern char** environ;

namespace hb {

namespace {

LinkMode s_Mode = LinkMode::Log;
std::function<bool(const std::string&)> s_Opener;

// `prefix` must be in lower case, because only `text` is lowered.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Starts `xdg-open url` without a shell. xdg-open hands the link to the browser and ends
// at once; waiting for it leaves no zombie behind.
bool OpenWithPlatform(const std::string& url) {
    // posix_spawnp takes non-const char pointers, so both arguments are copied into writable,
    // zero-terminated buffers.
    std::vector<char> program{'x', 'd', 'g', '-', 'o', 'p', 'e', 'n', '\0'};
    std::vector<char> argument(url.begin(), url.end());
    argument.push_back('\0');
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, program.data(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("[LINK] Cannot start xdg-open for '{}': {}", url, std::strerror(error));
        return false;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The exit status is not examined: true means the child was started, not that a page opened.
    return true;
}

// A refused link may hold anything; its log line must stay one readable line.
std::string Printable(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

}  // namespace

bool Links::IsSafe(const std::string& url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (url.size() == rest || url[rest] == '/') return false;  // no host
    // Unsigned, so bytes from 0x80 up do not turn negative and get refused as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool Links::Open(const std::string& url) {
    if (!IsSafe(url)) {
        Log::Warning("[LINK] Refused to open '{}': only http and https links are opened", Printable(url));
        return false;
    }
    // A custom opener takes precedence over the mode, so it is called even in Log mode, and its
    // answer is returned.
    if (s_Opener) return s_Opener(url);
    if (s_Mode == LinkMode::Log) {
        Log::Info("[LINK] Would open {}", url);
        return true;
    }
    Log::Info("[LINK] Opening {}", url);
    return OpenWithPlatform(url);
}

void Links::SetMode(LinkMode mode) noexcept { s_Mode = mode; }

LinkMode Links::Mode() noexcept { return s_Mode; }

void Links::SetOpener(std::function<bool(const std::string&)> opener) { s_Opener = std::move(opener); }

}  // namespace hb
