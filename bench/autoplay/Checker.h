#pragma once
// One invariant of a running game, checked after every frame of an autoplay run. A checker
// has one purpose; it keeps what it needs between frames and forgets it when a scene loads.
// More invariants are more checkers: add a file, list it in Checkers.cpp.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {
class Engine;
}

namespace hb::autoplay {

// What the run knows of the frame that just ended, beyond the engine's own state.
struct FrameFacts {
    long frame = 0;          // 1 for the first frame of the run
    bool sceneLoaded = false;  // the active scene is not the one of the frame before
    std::vector<std::string> errorLines;  // error lines written during this frame
};

class Checker {
public:
    virtual ~Checker() = default;
    // The invariant's short name, as breaches and the known-breach list name it.
    [[nodiscard]] virtual std::string_view Name() const = 0;
    // Called once a frame after the frame ran: a description of the breach, or nothing.
    [[nodiscard]] virtual std::optional<std::string> Check(Engine& engine, const FrameFacts& facts) = 0;
};

// Every checker, fresh for one run.
[[nodiscard]] std::vector<std::unique_ptr<Checker>> MakeCheckers();

}  // namespace hb::autoplay
