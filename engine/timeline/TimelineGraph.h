#pragma once
// A timeline as built for one playback: a mixer per track that is not muted, a behaviour
// per clip, the clips' extrapolation windows. The director owns it from Play (from
// stopped) to the stop; notices go track by track in track order, the mixer before its
// clips' behaviours. A notice that throws is logged with the track and the director's
// object, and the other tracks still hear theirs.
#include <memory>
#include <vector>

#include "engine/timeline/ClipWeights.h"
#include "engine/timeline/TimelineTrack.h"

namespace hb {

class TimelineDirector;

class TimelineGraph {
public:
    // Builds the graph; every mixer hears that it was created.
    TimelineGraph(TimelineDirector& director, const std::vector<TimelineTrack*>& tracks);
    TimelineGraph(const TimelineGraph&) = delete;
    TimelineGraph& operator=(const TimelineGraph&) = delete;

    void Start();  // graph started, then playback started
    // Fills the inputs at `time` and runs the frame steps.
    void Process(double time);
    // Tells the mixers about their markers in (from, to], or [from, to] when inclusive.
    void PassMarkers(double from, double to, bool inclusiveFrom);
    void Stop();  // playback stopped, then destroyed

    [[nodiscard]] size_t TrackCount() const noexcept { return m_Entries.size(); }
    [[nodiscard]] TrackMixer* MixerOf(const TimelineTrack& track) const;

private:
    struct Entry {
        TimelineTrack* track = nullptr;
        std::unique_ptr<TrackMixer> mixer;
        std::vector<std::unique_ptr<ClipBehaviour>> behaviours;
        std::vector<ClipWindow> windows;
    };
    template <typename F>
    void Guarded(const Entry& entry, const char* notice, F&& f);
    template <typename F>
    void Notify(const char* notice, F&& f);

    TimelineDirector& m_Director;
    std::vector<Entry> m_Entries;
};

}  // namespace hb
