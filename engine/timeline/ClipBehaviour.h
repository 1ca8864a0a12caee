#pragma once
// The per-clip values of a timeline clip at run time: each clip makes its own behaviour
// from its authored template when the timeline is built. Behaviours hear the same graph
// notices as their track's mixer (the mixer first); the mixer reads them each frame.
namespace hb {

class TimelineDirector;
class TrackClip;

class ClipBehaviour {
public:
    virtual ~ClipBehaviour() = default;

    virtual void OnGraphStarted() {}
    virtual void OnPlaybackStarted() {}
    virtual void OnPlaybackStopped() {}
    virtual void OnDestroyed() {}

    // Set while the behaviour is part of a built timeline (from before its first notice);
    // a template's own values are never part of one.
    [[nodiscard]] const TrackClip* Clip() const noexcept { return m_Clip; }
    [[nodiscard]] TimelineDirector* Director() const noexcept { return m_Director; }
    // Clip-in + duration × speed: the span of local time the clip covers.
    [[nodiscard]] double LocalDuration() const noexcept { return m_LocalDuration; }

protected:
    ClipBehaviour() = default;
    // Copies carry the designer's values, never a place in someone else's timeline.
    ClipBehaviour(const ClipBehaviour&) noexcept {}
    ClipBehaviour& operator=(const ClipBehaviour&) noexcept { return *this; }

private:
    friend class TimelineGraph;
    const TrackClip* m_Clip = nullptr;
    TimelineDirector* m_Director = nullptr;
    double m_LocalDuration = 0;
};

}  // namespace hb
