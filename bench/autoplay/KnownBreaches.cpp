/*
 * Loads the list of tolerated breaches and matches a breach against it. Both JSON lists end up in
 * one vector, "known" entries first, and the earliest match wins.
 */
#include "bench/autoplay/KnownBreaches.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace hb::autoplay {

std::vector<KnownBreach> ReadKnownBreaches(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::invalid_argument("cannot read the known breaches in " + file);
    // Malformed JSON throws here. Either list may be absent, but an entry must have "scene" and
    // "invariant".
    const nlohmann::json document = nlohmann::json::parse(in);
    std::vector<KnownBreach> known;
    // Faults still to mend, and what the invariants flag by design: neither fails a run.
    for (const char* key : {"known", "byDesign"})
        for (const auto& e : document.value(key, nlohmann::json::array()))
            known.push_back({e.at("scene").get<std::string>(), e.at("invariant").get<std::string>(),
                             e.value("contains", std::string()), e.value("why", std::string())});
    return known;
}

// The pointer returned points into `known`, so that vector must outlive it and stay unchanged. An
// entry without "contains" matches any detail.
const KnownBreach* FindKnown(const std::vector<KnownBreach>& known, const std::string& scene, const Breach& breach) {
    for (const KnownBreach& k : known) {
        if (k.scene != "*" && k.scene != (breach.scene.empty() ? scene : breach.scene)) continue;
        if (k.invariant != breach.invariant) continue;
        if (breach.detail.find(k.contains) == std::string::npos) continue;
        return &k;
    }
    return nullptr;
}

}  // namespace hb::autoplay
