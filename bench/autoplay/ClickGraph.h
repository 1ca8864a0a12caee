#pragma once
// The click-graph walk: from "MainMenu", every control a pointer can press (and the back
// key) is pressed on every page the walk reaches, each probe in a freshly booted game
// replaying the clicks that lead there. A page is the scene with the set of controls it
// shows. The walk then asks two things of the graph it found: every scene of the content
// is reached by clicks alone (from a save in which every level is won, so no card is
// locked), and every page reached has a way back (a press that leads,
// step by step, to a page nearer the start).
#include <string>
#include <vector>

#include "bench/autoplay/KnownBreaches.h"

namespace hb::autoplay {

struct ClickGraphOptions {
    float delta = 1.0f / 60.0f;
    std::string out = "autoplay-out";  // where the scripts of the pages without a way back go
    int maxDepth = 10;                 // presses from the start
    int maxProbes = 1500;
    int sceneDepth = 5;                // presses explored inside a scene other than the menus
    std::vector<KnownBreach> known;    // breaches "way-back" and "reachable" reported as known
};

// Prints the findings; true when both hold but for known breaches.
bool WalkClickGraph(const ClickGraphOptions& options);

}  // namespace hb::autoplay
