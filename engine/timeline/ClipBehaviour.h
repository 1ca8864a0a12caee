#pragma once
// The per-clip values of a timeline clip at run time: each clip makes its own behaviour
// from its authored template when the timeline is built. Behaviours hear the same graph
// notices as their track's mixer (the mixer first); the mixer reads them each frame.
namespace hb {

class ClipBehaviour {
public:
    virtual ~ClipBehaviour() = default;

    virtual void OnGraphStarted() {}
    virtual void OnPlaybackStarted() {}
    virtual void OnPlaybackStopped() {}
    virtual void OnDestroyed() {}
};

}  // namespace hb
