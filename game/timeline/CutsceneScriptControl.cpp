/*
 * Applies an on/off switch for player input from timeline clips and holds no state of its own.
 * Nothing is recorded or restored, so giving control back takes another clip with the opposite
 * setting.
 */
#include "game/timeline/CutsceneScriptControl.h"

#include <nlohmann/json.hpp>

#include "engine/content/PolymorphicField.h"
#include "engine/content/TypeRegistry.h"
#include "game/timeline/TrackBlend.h"

namespace hb {

HB_REGISTER(CutsceneScriptControlBehaviour) {
    type.Field("playerInput", &CutsceneScriptControlBehaviour::playerInput);
    type.Field("playerInputEnabled", &CutsceneScriptControlBehaviour::playerInputEnabled);
    type.Field("useRootMotion", &CutsceneScriptControlBehaviour::useRootMotion);
}
HB_REGISTER(CutsceneScriptControlClip) {
    type.Base<TrackClip>();
    CutsceneScriptControlClip::RegisterTemplate(type);
}
HB_REGISTER_KIND(TimelineTrack, CutsceneScriptControlTrack) {
    type.Base<TimelineTrack>();
    CutsceneScriptControlTrack::RegisterClips(type);
}

void CutsceneScriptControlMixerBehaviour::Mix() {
    for (int i = 0; i < InputCount(); ++i) {
        // Partly weighted clips are passed over: an on/off switch has no halfway value to blend.
        if (!IsFullWeight(Input(i).weight)) continue;
        const CutsceneScriptControlBehaviour& clip = BehaviourAt(i);
        // When two full clips name the same input, the later one in input order wins.
        if (PlayerInput* input = clip.playerInput.Get()) input->SetEnabled(clip.playerInputEnabled);
    }
}

}  // namespace hb
