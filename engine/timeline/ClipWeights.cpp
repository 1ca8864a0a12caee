/*
 * Works out, for a clip and a time, how strongly the clip counts and which local time it shows.
 * ExtrapolationWindows first settles how far each clip may reach into the gaps beside it, and
 * SampleClip then takes that window for each sample. Options a clip does not support fall back to
 * neutral values: no extrapolation, no clip-in, speed 1 and full weight.
 */
#include "engine/timeline/ClipWeights.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace hb {
namespace {

Extrapolation PreOf(const TrackClip& c) {
    return HasOption(c.Options(), ClipOptions::Extrapolation) ? c.preExtrapolation : Extrapolation::None;
}
Extrapolation PostOf(const TrackClip& c) {
    return HasOption(c.Options(), ClipOptions::Extrapolation) ? c.postExtrapolation : Extrapolation::None;
}

// Seconds into the clip for an offset from its start that lies outside [0, d].
double Extrapolate(Extrapolation mode, double offset, double d) {
    switch (mode) {
        case Extrapolation::Hold: return std::clamp(offset, 0.0, d);
        // Floor, unlike a truncating remainder, keeps times before the start in range: with d = 2,
        // an offset of -0.5 gives 1.5.
        case Extrapolation::Loop: return d > 0 ? offset - d * std::floor(offset / d) : 0.0;
        case Extrapolation::PingPong: {
            if (!(d > 0)) return 0.0;
            // One cycle is there and back, 2d long. With d = 2, an offset of 3 is on the way back
            // and gives 1.
            const double cycle = offset - 2 * d * std::floor(offset / (2 * d));
            return cycle <= d ? cycle : 2 * d - cycle;
        }
        case Extrapolation::Continue: return offset;
        case Extrapolation::None: break;
    }
    return std::clamp(offset, 0.0, d);
}

}  // namespace

// Results are in the order of `clips`, though neighbours are found by start time. The first clip's
// `from` and the last clip's `to` keep their defaults.
std::vector<ClipWindow> ExtrapolationWindows(const std::vector<const TrackClip*>& clips) {
    std::vector<size_t> order(clips.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return clips[a]->start < clips[b]->start; });
    std::vector<ClipWindow> windows(clips.size());
    for (size_t k = 0; k < order.size(); ++k) {
        ClipWindow& w = windows[order[k]];
        if (k > 0) {
            const TrackClip& before = *clips[order[k - 1]];
            // In a gap, the earlier clip's post-extrapolation wins over the later clip's
            // pre-extrapolation. For clips at 0 to 2 and from 5, the later one may reach back to 2
            // if the earlier has none, otherwise only to its own start at 5.
            w.from = PostOf(before) == Extrapolation::None ? before.End() : clips[order[k]]->start;
        }
        if (k + 1 < order.size()) w.to = clips[order[k + 1]]->start;
    }
    return windows;
}

double LocalDuration(const TrackClip& clip) {
    const ClipOptions o = clip.Options();
    const double clipIn = HasOption(o, ClipOptions::ClipIn) ? clip.clipIn : 0.0;
    const double speed = HasOption(o, ClipOptions::Speed) ? clip.speed : 1.0;
    // Clip-in 1, duration 4 and speed 0.5 give 3.
    return clipIn + std::max(clip.duration, 0.0) * speed;
}

ClipSample SampleClip(const TrackClip& clip, double time, const ClipWindow& window) {
    const ClipOptions o = clip.Options();
    const double clipIn = HasOption(o, ClipOptions::ClipIn) ? clip.clipIn : 0.0;
    const double speed = HasOption(o, ClipOptions::Speed) ? clip.speed : 1.0;
    const double d = std::max(clip.duration, 0.0);
    const Extrapolation pre = PreOf(clip);
    const Extrapolation post = PostOf(clip);
    const double offset = time - clip.start;

    ClipSample s;
    if (offset < 0 || offset > d) {
        const Extrapolation mode = offset < 0 ? pre : post;
        const bool inWindow = offset < 0 ? time >= window.from : time <= window.to;
        if (mode == Extrapolation::None || !inWindow) {
            // The clip does not count here, but its local time still rests at the nearer edge.
            s.localTime = clipIn + std::clamp(offset, 0.0, d) * speed;
            return s;
        }
        s.weight = 1;
        s.localTime = clipIn + Extrapolate(mode, offset, d) * speed;
        s.underPlayHead = true;
        return s;
    }
    double weight = 1;
    if (HasOption(o, ClipOptions::Blending)) {
        // An edge with extrapolation gets no ease, since the weight beyond it is 1 and a fade
        // would make it jump there.
        const double in = pre == Extrapolation::None ? std::clamp(clip.easeIn, 0.0, d) : 0.0;
        const double out = post == Extrapolation::None ? std::clamp(clip.easeOut, 0.0, d) : 0.0;
        if (in > 0 && offset < in) weight = offset / in;
        // Where the eases overlap the smaller weight wins: with d, in and out all 2, offset 1.5
        // gives min(0.75, 0.25) = 0.25.
        if (out > 0 && d - offset < out) weight = std::min(weight, (d - offset) / out);
    }
    s.weight = static_cast<float>(weight);
    s.localTime = clipIn + offset * speed;
    s.underPlayHead = true;
    return s;
}

}  // namespace hb
