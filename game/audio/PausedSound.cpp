/*
 * Keeps one process-wide list of current pausers; the mixers' snapshot is held on each new entry
 * and released when the list runs empty.
 */
#include "game/audio/PausedSound.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace hb {

namespace {
// Addresses are compared, never dereferenced, so a pauser that goes away without releasing keeps
// IsHeld true.
std::vector<const void*>& Pausers() {
    static std::vector<const void*> pausers;
    return pausers;
}
}  // namespace

void PausedSound::Hold(const void* pauser) {
    auto& pausers = Pausers();
    if (std::find(pausers.begin(), pausers.end(), pauser) != pausers.end()) return;
    pausers.push_back(pauser);
    // Every pauser holds again: a mixer loaded since the first hold is held too.
    for (AudioMixer* mixer : AudioMixer::All()) mixer->Hold(k_Snapshot, k_GlideSeconds);
}

void PausedSound::Release(const void* pauser) {
    auto& pausers = Pausers();
    const auto before = pausers.size();
    std::erase(pausers, pauser);
    // The earlier size keeps a release on an already empty list from reaching the mixers.
    if (pausers.empty() && before > 0)
        for (AudioMixer* mixer : AudioMixer::All()) mixer->Release(k_Snapshot, k_GlideSeconds);
}

bool PausedSound::IsHeld() { return !Pausers().empty(); }

}  // namespace hb
