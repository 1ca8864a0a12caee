// Benchmarks open real scenes, and scenes that hold a game manager save as they run; the
// whole benchmark process keeps its saves, preferences and device id in a scratch folder
// (through the environment, so a benchmark that sets and clears its own override falls
// back to it too), never in the player's own.
#include "bench/BenchDataDirectory.h"

#include <stdlib.h>

namespace {

struct ProcessDataDirectory {
    ProcessDataDirectory() { ::setenv("HOOFBEAT_DATA_DIR", folder.Path().c_str(), 1); }
    hb::bench::ScratchFolder folder;
};

const ProcessDataDirectory g_Data;

}  // namespace
