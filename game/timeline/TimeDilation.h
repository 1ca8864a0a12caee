#pragma once
// Slows or speeds the game clock: while a clip is under the play head the clock runs at
// the blend of the clips' speeds with the speed it had when the timeline was built, and
// it gets that speed back when the last clip leaves the play head and when playback stops.
// Between clips the clock is otherwise left alone, and so is a clock someone else stopped
// (the pause menu).
#include "engine/timeline/TimelineTrack.h"

namespace hb {

class TimeDilationBehaviour : public ClipBehaviour {
public:
    float timeScale = 1;
};

class TimeDilationClip : public TrackClipOf<TimeDilationBehaviour> {
public:
    [[nodiscard]] ClipOptions Options() const override { return ClipOptions::Extrapolation | ClipOptions::Blending; }
};

class TimeDilationMixerBehaviour : public TrackMixerOf<void, TimeDilationBehaviour> {
public:
    void OnCreated() override;
    void OnPlaybackStopped() override { PutBack(); }
    void OnDestroyed() override { PutBack(); }

protected:
    void Mix() override;

private:
    [[nodiscard]] bool ClockStoppedByOthers() const;
    void PutBack();

    float m_OldTimeScale = 1;
    bool m_Written = false;  // the clock holds a speed this mixer set
    float m_LastWritten = 1;
};

class TimeDilationTrack : public TimelineTrackOf<TimeDilationClip, TimeDilationMixerBehaviour> {};

}  // namespace hb
