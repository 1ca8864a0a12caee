#pragma once
// Opening links in the platform's browser or store. Only absolute http and https links
// are opened; anything else (another scheme, a relative path, spaces or control
// characters) is refused with a warning, since a link from content or a message must never
// become a command. An accepted link goes to the platform opener (`xdg-open`) as one
// argument of an argument vector, never through a shell.
//
// Headless runs and tests log the link instead of opening it ("[LINK] Would open ...").
#include <functional>
#include <string>

namespace hb {

enum class LinkMode {
    Log,       // log accepted links only (the default: headless runs and tests)
    Platform,  // hand accepted links to the platform opener (the windowed app)
};

class Links {
public:
    // True when the link was accepted (and handed on or logged).
    static bool Open(const std::string& url);
    // Whether `url` is an absolute http or https link of printable characters.
    [[nodiscard]] static bool IsSafe(const std::string& url);

    static void SetMode(LinkMode mode) noexcept;
    [[nodiscard]] static LinkMode Mode() noexcept;
    // Replaces the platform opener (tests); an empty function restores `xdg-open`.
    static void SetOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace hb
