#pragma once
// Opening links in the platform's browser or store. Only absolute http and https links
// are opened; anything else (another scheme, a relative path, spaces or control
// characters) is refused with a warning that names the reason, since a link from content
// or a message must never become a command. An accepted link goes to the platform opener
// (`xdg-open`) as one argument of an argument vector, never through a shell.
//
// The opener is started and left to run: one that hands the link to a browser in the
// foreground lives as long as the browser, and the game must not wait for it. Ended
// openers are collected without waiting, each frame (InstallLinks) and before the next
// one starts; one that ended with a failure is reported then.
//
// Headless runs and tests log the link instead of opening it ("[LINK] Would open ...").
#include <cstddef>
#include <functional>
#include <string>

namespace hb {

class Engine;

enum class LinkMode {
    Log,       // log accepted links only (the default: headless runs and tests)
    Platform,  // hand accepted links to the platform opener (the windowed app)
};

// Adds the system that collects ended openers at the end of every frame of `engine`.
void InstallLinks(Engine& engine);

class Links {
public:
    // True when the link was accepted (and handed on or logged).
    static bool Open(const std::string& url);
    // Whether `url` is an absolute http or https link of printable characters.
    [[nodiscard]] static bool IsSafe(const std::string& url);
    // Why `url` is refused ("it holds a control character", ...); empty when it is safe.
    [[nodiscard]] static std::string RefusalReason(const std::string& url);

    static void SetMode(LinkMode mode) noexcept;
    [[nodiscard]] static LinkMode Mode() noexcept;
    // Replaces the platform opener (tests); an empty function restores `xdg-open`.
    static void SetOpener(std::function<bool(const std::string&)> opener);
    // The program the platform mode starts with the link as its one argument, a path or a
    // name looked up on PATH; empty restores `xdg-open`.
    static void SetOpenerProgram(std::string program);

    // Collects the openers that have ended, without waiting; answers how many still run.
    static size_t CollectEndedOpeners();
    // The openers started and not yet collected.
    [[nodiscard]] static size_t RunningOpeners();
};

}  // namespace hb
