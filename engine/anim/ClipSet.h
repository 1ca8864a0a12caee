#pragma once
// Legacy clips kept in a data asset file, so players on several scenes (a HUD panel on
// each battle) share one authored "Show" and "Hide". A player names its sets in
// `clipSets`; its own `clips` come first when a name repeats. Refused at load: a clip
// without a name, a name used twice in the set, a length that is not positive.
// Format: docs/CONTENT.md ("Animation clips").
#include <vector>

#include "engine/anim/LegacyClip.h"
#include "engine/content/DataAsset.h"

namespace hb {

class ClipSet : public DataAsset {
public:
    std::vector<LegacyClip> clips;

    void OnAfterLoad() override;
};

}  // namespace hb
