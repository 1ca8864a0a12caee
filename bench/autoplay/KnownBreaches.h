#pragma once
// Breaches the team already knows of and is mending: a run that meets one is reported as
// known and does not fail the short budget of `make test`. Each entry names the scene the
// breach happens in (or "*"), the invariant and a piece of the breach's text; the list is meant to be emptied as
// the fixes land.
#include <string>
#include <vector>

#include "bench/autoplay/AutoplayRun.h"

namespace hb::autoplay {

struct KnownBreach {
    std::string scene;
    std::string invariant;
    std::string contains;
    std::string why;
};

// Reads the list (a JSON file {"known": [...]}); an unreadable file is an argument error.
[[nodiscard]] std::vector<KnownBreach> ReadKnownBreaches(const std::string& file);
// The entry that covers the breach, or null; `scene` is the run's first scene, which names
// the breach when it does not carry the scene it happened in.
[[nodiscard]] const KnownBreach* FindKnown(const std::vector<KnownBreach>& known, const std::string& scene,
                                           const Breach& breach);

}  // namespace hb::autoplay
