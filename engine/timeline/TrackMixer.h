#pragma once
// The per-track state of a built timeline: one mixer per track, with one input per clip
// (in the track's clip order). Each processed frame the director fills every input's
// weight, behaviour, local time and local duration, then calls the frame step with the
// track's bound object (null when unset or destroyed).
//
// Notices, each once per build, in this order: created (when the timeline is built),
// graph started, playback started, then frame steps, then playback stopped and destroyed
// (when the director stops, reaches the end without wrapping, or is switched off).
// Pausing is not stopping: a paused timeline hears nothing until it resumes. There is no
// edit mode: every frame step is a step of play.
#include <string>
#include <vector>

#include "engine/timeline/Binding.h"
#include "engine/timeline/ClipBehaviour.h"

namespace hb {

class TimelineDirector;
class TimelineTrack;
class TrackClip;
struct TrackMarker;

struct MixerInput {
    float weight = 0;
    ClipBehaviour* behaviour = nullptr;
    double localTime = 0;
    double localDuration = 0;
    const TrackClip* clip = nullptr;
};

class TrackMixer {
public:
    virtual ~TrackMixer() = default;

    [[nodiscard]] int InputCount() const noexcept { return static_cast<int>(m_Inputs.size()); }
    [[nodiscard]] const MixerInput& Input(int index) const { return m_Inputs.at(static_cast<size_t>(index)); }
    // The sum of the inputs' weights in the current frame.
    [[nodiscard]] float TotalWeight() const noexcept;
    // The director that plays this mixer's timeline.
    [[nodiscard]] TimelineDirector& Director() const noexcept { return *m_Director; }
    [[nodiscard]] TimelineTrack& Track() const noexcept { return *m_Track; }
    // The track's bound object, or null when it is unset or destroyed.
    [[nodiscard]] Object* BoundObject() const;

    virtual void OnCreated() {}
    virtual void OnGraphStarted() {}
    virtual void OnPlaybackStarted() {}
    virtual void OnFrameStep(Object* /*binding*/) {}
    virtual void OnPlaybackStopped() {}
    virtual void OnDestroyed() {}
    // The play head passed one of the track's markers while advancing (not on a jump).
    virtual void OnMarkerPassed(const TrackMarker& /*marker*/) {}

private:
    friend class TimelineGraph;
    std::vector<MixerInput> m_Inputs;
    TimelineDirector* m_Director = nullptr;
    TimelineTrack* m_Track = nullptr;
};

// A mixer of a track kind bound to a `Binding` whose clips make `Behaviour`s: the frame
// step runs `Mix` only when the binding is of the right kind.
template <typename Binding, typename Behaviour>
class TrackMixerOf : public TrackMixer {
public:
    [[nodiscard]] Behaviour& BehaviourAt(int index) const { return static_cast<Behaviour&>(*Input(index).behaviour); }
    [[nodiscard]] Binding* Bound() const { return BindingAs<Binding>(BoundObject()); }

    void OnFrameStep(Object* binding) final {
        if (Binding* bound = BindingAs<Binding>(binding)) Mix(*bound);
    }

protected:
    virtual void Mix(Binding& bound) = 0;
};

// The kinds without a binding always run.
template <typename Behaviour>
class TrackMixerOf<void, Behaviour> : public TrackMixer {
public:
    [[nodiscard]] Behaviour& BehaviourAt(int index) const { return static_cast<Behaviour&>(*Input(index).behaviour); }

    void OnFrameStep(Object* /*binding*/) final { Mix(); }

protected:
    virtual void Mix() = 0;
};

}  // namespace hb
