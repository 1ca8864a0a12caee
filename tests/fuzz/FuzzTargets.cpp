/*
 * Ties each target's name to its entry in one table, which both listing and lookup read, so a
 * target left out of it cannot be found by name.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace hb::fuzz {

namespace {

constexpr Target k_Targets[] = {
    {"scene", FuzzScene},         {"template", FuzzTemplate}, {"asset", FuzzAsset},
    {"save", FuzzSave},           {"preferences", FuzzPreferences}, {"input", FuzzInput},
    {"recording", FuzzRecording},
};

}  // namespace

std::span<const Target> Targets() { return k_Targets; }

const Target* FindTarget(std::string_view name) {
    for (const Target& t : k_Targets)
        if (name == t.name) return &t;
    return nullptr;
}

void Finding(std::string_view target, std::string_view what) {
    // A string_view need not end in a zero byte, so each is printed with its length as the
    // precision.
    std::fprintf(stderr, "fuzz %.*s: %.*s\n", static_cast<int>(target.size()), target.data(),
                 static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace hb::fuzz
