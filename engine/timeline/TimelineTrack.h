#pragma once
// A track of a timeline: bound to one scene object or component, holding clips of one kind
// and markers. Track kinds are a family (engine/content/Polymorphic.h): a kind derives from
// TimelineTrackOf<ItsClip, ItsMixer> and registers with
//
//   HB_REGISTER_KIND(TimelineTrack, FadeTrack) {
//       type.Base<TimelineTrack>();
//       FadeTrack::RegisterClips(type);
//   }
//
// A kind may override CreateMixer to prepare its mixer from its clips (labels, lookups).
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/timeline/TrackClip.h"
#include "engine/timeline/TrackMixer.h"

namespace hb {

template <typename T>
class TypeBuilder;

struct TrackMarker {
    std::string label;
    double time = 0;  // seconds on the timeline
};

class TimelineTrack {
public:
    virtual ~TimelineTrack() = default;

    std::string name;
    bool muted = false;  // a muted track is left out of the build
    Ref<Object> binding;
    std::vector<TrackMarker> markers;

    [[nodiscard]] virtual size_t ClipCount() const = 0;
    [[nodiscard]] virtual TrackClip& ClipAt(size_t index) = 0;
    [[nodiscard]] const TrackClip& ClipAt(size_t index) const { return const_cast<TimelineTrack*>(this)->ClipAt(index); }
    // When the timeline is built: the mixer, with room for one input per clip.
    [[nodiscard]] virtual std::unique_ptr<TrackMixer> CreateMixer(int inputCount) = 0;

    // The end of the last clip or marker, seconds.
    [[nodiscard]] double End() const;
};

template <typename ClipT, typename MixerT>
class TimelineTrackOf : public TimelineTrack {
public:
    using Clip = ClipT;
    using Mixer = MixerT;
    std::vector<ClipT> clips;

    [[nodiscard]] size_t ClipCount() const override { return clips.size(); }
    [[nodiscard]] TrackClip& ClipAt(size_t index) override { return clips.at(index); }
    [[nodiscard]] std::unique_ptr<TrackMixer> CreateMixer(int /*inputCount*/) override {
        return std::make_unique<MixerT>();
    }

    // Registers "clips" on the track kind `Track`; call from its registration block.
    template <typename Track>
    static void RegisterClips(TypeBuilder<Track>& type) {
        type.Field("clips", static_cast<std::vector<ClipT> Track::*>(&TimelineTrackOf::clips));
    }
};

}  // namespace hb
