#pragma once
// A clip's weight and local time at a moment of the timeline.
//
// Inside the clip [start, start + duration] the weight is 1, rising linearly over the
// first `easeIn` seconds and falling over the last `easeOut` seconds (the smaller of the
// two ramps where they meet). Outside it the weight is 0, except where the clip
// extrapolates: before its start back to the end of the clip before it on the track (or
// the timeline's start), after its end up to the start of the next clip (or the timeline's
// end); there the weight is 1 and a side that extrapolates has no ease. When the previous
// clip extrapolates after itself, the gap is its, not this clip's.
//
// Local time = clipIn + (seconds since the clip's start, extrapolated) × speed, and the
// local duration is clipIn + duration × speed.
#include <limits>
#include <vector>

#include "engine/timeline/TrackClip.h"

namespace hb {

struct ClipWindow {
    double from = -std::numeric_limits<double>::infinity();  // earliest extrapolated moment
    double to = std::numeric_limits<double>::infinity();     // latest extrapolated moment
};

struct ClipSample {
    float weight = 0;
    double localTime = 0;
    bool underPlayHead = false;  // inside the clip or its extrapolation
};

// The extrapolation windows of the clips of one track, in the clips' own order.
[[nodiscard]] std::vector<ClipWindow> ExtrapolationWindows(const std::vector<const TrackClip*>& clips);

[[nodiscard]] ClipSample SampleClip(const TrackClip& clip, double time, const ClipWindow& window);

[[nodiscard]] double LocalDuration(const TrackClip& clip);

}  // namespace hb
