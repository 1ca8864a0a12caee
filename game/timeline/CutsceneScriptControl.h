#pragma once
// Switches the player's input component off for a cutscene and on again after it: every
// fully weighted clip switches its PlayerInput to the clip's `playerInputEnabled`. The
// component stays as the last clip left it.
#include "engine/timeline/TimelineTrack.h"
#include "game/world/PlayerInput.h"

namespace hb {

class CutsceneScriptControlBehaviour : public ClipBehaviour {
public:
    Ref<PlayerInput> playerInput;
    bool playerInputEnabled = false;
    bool useRootMotion = false;  // kept for content; nothing reads it
};

class CutsceneScriptControlClip : public TrackClipOf<CutsceneScriptControlBehaviour> {
public:
    [[nodiscard]] ClipOptions Options() const override { return ClipOptions::None; }
};

class CutsceneScriptControlMixerBehaviour : public TrackMixerOf<void, CutsceneScriptControlBehaviour> {
protected:
    void Mix() override;
};

class CutsceneScriptControlTrack
    : public TimelineTrackOf<CutsceneScriptControlClip, CutsceneScriptControlMixerBehaviour> {};

}  // namespace hb
