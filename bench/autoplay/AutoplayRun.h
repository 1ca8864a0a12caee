#pragma once
// One autoplay run: a scene booted headless the way `hoofbeat --headless` boots it, played
// for a number of frames by a goal script (when given) and then by the seeded random
// player, with every checker looking at every frame. The input is written to a journal as
// it is chosen, one event a line, so a run that dies still leaves the script behind.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hb::autoplay {

struct Breach;

struct RunSpec {
    std::string scene;
    uint32_t seed = 1;
    float delta = 1.0f / 60.0f;
    long frames = 3600;
    std::string goalScript;  // a scripted goal played first (docs/CONTROLS.md format), or empty
    std::string replay;      // a whole script to play instead of the random player, or empty
    std::string journal;     // where each chosen event is written as a line of JSON
    std::string dataDir;     // a fresh folder for saves and preferences
    // A breach this answers true for is noted and its checker stands down for the rest of
    // the run, so a known fault does not hide the others.
    std::function<bool(const Breach&)> isKnown;
};

struct Breach {
    std::string invariant;
    std::string detail;
    long frame = 0;
    std::string scene;  // the scene active when it happened (a run may travel from its first)
};

struct RunOutcome {
    long frames = 0;  // frames played
    std::optional<Breach> breach;  // the first breach not known
    std::vector<Breach> known;     // the known breaches met on the way
    bool quit = false;  // the game asked to end (Quit, then Yes)
};

// Plays the run in this process; the frame reached so far is kept in `*progress` when given
// (a parent watching a child sees where it died).
[[nodiscard]] RunOutcome PlayRun(const RunSpec& spec, volatile long* progress = nullptr);

// The frame delta as `--fixed-delta` must be given to replay it exactly.
[[nodiscard]] std::string DeltaText(float delta);

}  // namespace hb::autoplay
