#pragma once
// Names one snapshot of one mixer asset, so content can point at "Cutscene" of
// assets/audio/GameMixer.json: {"mixer": {"asset": "..."}, "name": "Cutscene"}.
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Ref.h"

namespace hb {

struct AudioSnapshotRef {
    Ref<AudioMixer> mixer;
    std::string name;

    // The snapshot itself, or null when the mixer is unset or has no snapshot of that name.
    [[nodiscard]] const AudioMixerSnapshot* Get() const { return mixer ? mixer->FindSnapshot(name) : nullptr; }
};

}  // namespace hb
