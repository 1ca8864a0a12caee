#pragma once
// Two small track kinds written the way game code writes its own: a blend of clip values
// onto a light's intensity that puts the light back when playback stops, and a track
// without a binding whose clips jump the play head or pause the director.
#include <string>
#include <vector>

#include "engine/graphics/Light.h"
#include "engine/timeline/TimelineDirector.h"

namespace hb::test {

// Every notice heard, as "<who>:<notice>".
std::vector<std::string>& TimelineTrace();

class IntensityBehaviour : public ClipBehaviour {
public:
    float intensity = 1;
    Ref<Light> source;  // when set, the clip's value is this light's intensity instead
    std::string label;  // names the behaviour in the trace; empty: not traced

    [[nodiscard]] float Value() const { return source ? source->intensity : intensity; }

    void OnGraphStarted() override { Note("graph"); }
    void OnPlaybackStarted() override { Note("play"); }
    void OnPlaybackStopped() override { Note("stop"); }
    void OnDestroyed() override { Note("destroyed"); }

private:
    void Note(const char* notice) const {
        if (!label.empty()) TimelineTrace().push_back(label + ":" + notice);
    }
};

class IntensityClip : public TrackClipOf<IntensityBehaviour> {
public:
    ClipOptions allowed = ClipOptions::Blending | ClipOptions::Extrapolation;
    [[nodiscard]] ClipOptions Options() const override { return allowed; }
};

class IntensityMixer : public TrackMixerOf<Light, IntensityBehaviour> {
public:
    std::vector<double> localTimes;  // of the last frame, per input
    int frames = 0;

    void OnCreated() override { Note("created"); }
    void OnGraphStarted() override { Note("graph"); }
    void OnPlaybackStarted() override { Note("play"); }
    void OnPlaybackStopped() override;
    void OnDestroyed() override { Note("destroyed"); }
    void OnMarkerPassed(const TrackMarker& marker) override { TimelineTrace().push_back("marker:" + marker.label); }

protected:
    void Mix(Light& light) override;

private:
    void Note(const char* notice) const { TimelineTrace().push_back(std::string("mixer:") + notice); }
    bool m_FirstFrameHappened = false;
    float m_DefaultIntensity = 0;
    Ref<Light> m_Light;
};

class IntensityTrack : public TimelineTrackOf<IntensityClip, IntensityMixer> {};

class JumpBehaviour : public ClipBehaviour {
public:
    double jumpTo = -1;  // seconds; below 0: no jump
    bool pause = false;
    bool fail = false;  // throws from the frame step
};

class JumpClip : public TrackClipOf<JumpBehaviour> {
public:
    [[nodiscard]] ClipOptions Options() const override { return ClipOptions::None; }
};

class JumpMixer : public TrackMixerOf<void, JumpBehaviour> {
public:
    std::vector<double> seen;  // the director's time in each frame step

protected:
    void Mix() override;
};

class JumpTrack : public TimelineTrackOf<JumpClip, JumpMixer> {};

}  // namespace hb::test
