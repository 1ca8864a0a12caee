/*
 * Registers the fields that markers, clips and tracks share, and finds where a track ends.
 */
#include "engine/timeline/TimelineTrack.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/PolymorphicField.h"

namespace hb {

HB_REGISTER(TrackMarker) {
    type.Field("label", &TrackMarker::label);
    type.Field("time", &TrackMarker::time);
}

// These fields are common to all clip kinds, whatever their Options allow; a kind adds its own
// "template" through RegisterTemplate.
HB_REGISTER(TrackClip) {
    RegisterEnum<Extrapolation>({{"None", Extrapolation::None},
                                 {"Hold", Extrapolation::Hold},
                                 {"Loop", Extrapolation::Loop},
                                 {"PingPong", Extrapolation::PingPong},
                                 {"Continue", Extrapolation::Continue}});
    type.Field("displayName", &TrackClip::displayName);
    type.Field("start", &TrackClip::start);
    type.Field("duration", &TrackClip::duration);
    type.Field("easeIn", &TrackClip::easeIn);
    type.Field("easeOut", &TrackClip::easeOut);
    type.Field("clipIn", &TrackClip::clipIn);
    type.Field("speed", &TrackClip::speed);
    type.Field("preExtrapolation", &TrackClip::preExtrapolation);
    type.Field("postExtrapolation", &TrackClip::postExtrapolation);
}

// The clips are absent here because their type depends on the kind, which adds them with
// RegisterClips.
HB_REGISTER(TimelineTrack) {
    type.Field("name", &TimelineTrack::name);
    type.Field("muted", &TimelineTrack::muted);
    type.Field("binding", &TimelineTrack::binding);
    type.Field("markers", &TimelineTrack::markers);
}

// Clips ending at 4 and 6 with a marker at 7.5 give 7.5; an empty track gives 0, and the result is
// never negative.
double TimelineTrack::End() const {
    double end = 0;
    for (size_t i = 0; i < ClipCount(); ++i) end = std::max(end, ClipAt(i).End());
    for (const TrackMarker& m : markers) end = std::max(end, m.time);
    return end;
}

}  // namespace hb
