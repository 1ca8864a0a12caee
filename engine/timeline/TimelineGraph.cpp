/*
 * Builds one entry per track with its mixer, clip behaviours and extrapolation windows, then
 * drives them for the length of a playback. Process samples each clip into the mixer's inputs
 * before that mixer's frame step, while Notify and PassMarkers deliver the notices. Entries own
 * the mixers and behaviours but only point to the tracks, which must outlive the graph.
 */
#include "engine/timeline/TimelineGraph.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/timeline/TimelineDirector.h"

namespace hb {

template <typename F>
void TimelineGraph::Guarded(const Entry& entry, const char* notice, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // typeid of the dereferenced track gives its dynamic type, so the log names the track
        // kind; "track" stands in when that type is not registered.
        const TypeInfo* type = FindTypeInfo(typeid(*entry.track));
        Log::Error("[TIMELINE] Exception in {} of {} '{}' on '{}': {}", notice, type ? type->name : "track",
                   entry.track->name, m_Director.Owner().name, e.what());
    }
}

// One guard covers a whole entry: if the mixer throws, its behaviours miss this notice, and the
// next entry still gets it. `f` receives both mixers and behaviours, hence the generic lambdas.
template <typename F>
void TimelineGraph::Notify(const char* notice, F&& f) {
    for (Entry& entry : m_Entries)
        Guarded(entry, notice, [&] {
            f(*entry.mixer);
            for (auto& b : entry.behaviours)
                if (b) f(*b);
        });
}

TimelineGraph::TimelineGraph(TimelineDirector& director, const std::vector<TimelineTrack*>& tracks)
    : m_Director(director) {
    for (TimelineTrack* track : tracks) {
        Entry entry;
        entry.track = track;
        const int count = static_cast<int>(track->ClipCount());
        std::vector<const TrackClip*> clips;
        for (int i = 0; i < count; ++i) {
            const TrackClip& clip = track->ClipAt(static_cast<size_t>(i));
            clips.push_back(&clip);
            entry.behaviours.push_back(clip.CreateBehaviour());
        }
        entry.windows = ExtrapolationWindows(clips);
        entry.mixer = track->CreateMixer(count);
        // A track without a mixer gets no entry, so it hears no notices or markers and MixerOf
        // returns null for it.
        if (!entry.mixer) continue;
        entry.mixer->m_Director = &director;
        entry.mixer->m_Track = track;
        entry.mixer->m_Inputs.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            MixerInput& input = entry.mixer->m_Inputs[static_cast<size_t>(i)];
            // A raw pointer to an object the entry owns; it stays valid when the entry is moved
            // into m_Entries, because only the unique_ptr moves. It is null if the clip made no
            // behaviour.
            input.behaviour = entry.behaviours[static_cast<size_t>(i)].get();
            input.clip = clips[static_cast<size_t>(i)];
            input.localDuration = LocalDuration(*input.clip);
            if (input.behaviour) {
                input.behaviour->m_Clip = input.clip;
                input.behaviour->m_Director = &director;
                input.behaviour->m_LocalDuration = input.localDuration;
            }
        }
        m_Entries.push_back(std::move(entry));
    }
    // A separate pass, so every mixer's inputs are in place before the first OnCreated runs.
    for (Entry& entry : m_Entries) Guarded(entry, "OnCreated", [&] { entry.mixer->OnCreated(); });
}

void TimelineGraph::Start() {
    Notify("OnGraphStarted", [](auto& n) { n.OnGraphStarted(); });
    Notify("OnPlaybackStarted", [](auto& n) { n.OnPlaybackStarted(); });
}

void TimelineGraph::Stop() {
    Notify("OnPlaybackStopped", [](auto& n) { n.OnPlaybackStopped(); });
    Notify("OnDestroyed", [](auto& n) { n.OnDestroyed(); });
}

// The open start keeps a marker on a frame boundary from firing twice: with steps 1.0 to 1.1 to
// 1.2, a marker at 1.1 passes in the first only. Markers go in stored order, not sorted by time.
void TimelineGraph::PassMarkers(double from, double to, bool inclusiveFrom) {
    for (Entry& entry : m_Entries)
        for (const TrackMarker& marker : entry.track->markers) {
            const bool after = inclusiveFrom ? marker.time >= from : marker.time > from;
            if (after && marker.time <= to)
                Guarded(entry, "OnMarkerPassed", [&] { entry.mixer->OnMarkerPassed(marker); });
        }
}

void TimelineGraph::Process(double time) {
    for (Entry& entry : m_Entries) {
        TrackMixer& mixer = *entry.mixer;
        // Clip values are read every frame; clips added or removed during playback, and the
        // gaps that extrapolation fills, follow at the next build.
        const size_t clipCount = entry.track->ClipCount();
        for (size_t i = 0; i < mixer.m_Inputs.size(); ++i) {
            MixerInput& input = mixer.m_Inputs[i];
            if (i >= clipCount) {
                input.weight = 0;
                continue;
            }
            const TrackClip& clip = entry.track->ClipAt(i);
            // Taken again each frame, since adding clips may reallocate the track's vector and
            // move them.
            input.clip = &clip;
            if (input.behaviour) input.behaviour->m_Clip = &clip;
            const ClipSample sample = SampleClip(clip, time, entry.windows[i]);
            input.weight = sample.weight;
            input.localTime = sample.localTime;
        }
        // Runs before later tracks are sampled, so their inputs still hold the values of the
        // previous processing.
        Guarded(entry, "OnFrameStep", [&] { mixer.OnFrameStep(entry.track->binding.Get()); });
    }
}

TrackMixer* TimelineGraph::MixerOf(const TimelineTrack& track) const {
    for (const Entry& entry : m_Entries)
        if (entry.track == &track) return entry.mixer.get();
    return nullptr;
}

}  // namespace hb
