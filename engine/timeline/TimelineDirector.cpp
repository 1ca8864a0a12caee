/*
 * Moves a play head over the authored tracks and drives a graph that lives for one playback. Play
 * builds the graph; each frame Advance works out the new time, passes the markers crossed and then
 * has the graph process that moment; EndPlayback takes the graph down. While the graph walks its
 * tracks m_Processing is set, and a Stop asked for then waits until the walk is over. m_TimeSet
 * marks a time that the next frame must process without adding its delta.
 */
#include "engine/timeline/TimelineDirector.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/content/PolymorphicField.h"
#include "engine/scene/Time.h"
#include "engine/timeline/TimelineGraph.h"

namespace hb {

HB_REGISTER(TimelineDirector) {
    RegisterEnum<TimelineWrap>({{"None", TimelineWrap::None}, {"Hold", TimelineWrap::Hold}, {"Loop", TimelineWrap::Loop}});
    RegisterEnum<TimelineClock>({{"GameTime", TimelineClock::GameTime}, {"UnscaledTime", TimelineClock::UnscaledTime}});
    type.Base<Component>();
    type.Field("playOnStart", &TimelineDirector::playOnStart);
    type.Field("wrapMode", &TimelineDirector::wrapMode);
    type.Field("clock", &TimelineDirector::clock);
    type.Field("fixedDuration", &TimelineDirector::fixedDuration);
    type.Field("tracks", &TimelineDirector::tracks);
    type.Method("Play", &TimelineDirector::Play);
    type.Method("Pause", &TimelineDirector::Pause);
    type.Method("Stop", &TimelineDirector::Stop);
    type.Method("SetTime", &TimelineDirector::SetTime);
}

// Both are defined here because the header only declares TimelineGraph, and the unique_ptr needs
// the complete type to delete it.
TimelineDirector::TimelineDirector() = default;
TimelineDirector::~TimelineDirector() = default;

double TimelineDirector::Duration() const {
    // A positive fixed duration wins even when clips run past it. Otherwise the latest track end
    // counts, muted tracks included, and no tracks give 0.
    if (fixedDuration > 0) return fixedDuration;
    double end = 0;
    for (const auto& track : tracks)
        if (track) end = std::max(end, track->End());
    return end;
}

void TimelineDirector::Play() {
    if (m_State == TimelineState::Paused) {
        m_State = TimelineState::Playing;
        resumed.Raise(*this);
        return;
    }
    if (m_State == TimelineState::Playing) {
        const bool heldAtEnd = wrapMode == TimelineWrap::Hold && m_Time >= Duration();
        // From inside a mixer's step, Stop would only be noted for later and this Play would end
        // the playback instead of restarting it.
        if (!heldAtEnd || m_Processing) return;
        Stop();
        if (m_State != TimelineState::Stopped) return;  // a listener of the stop played it
    }
    std::vector<TimelineTrack*> built;
    for (const auto& track : tracks)
        if (track && !track->muted) built.push_back(track.Get());
    // The exchange empties m_StartAt, so a requested start serves one Play. A request for 12 with
    // a duration of 10 starts at 10.
    m_Time = std::clamp(std::exchange(m_StartAt, std::nullopt).value_or(0.0), 0.0, Duration());
    m_TimeSet = true;
    m_StopAsked = false;
    m_State = TimelineState::Playing;
    m_Graph = std::make_unique<TimelineGraph>(*this, built);
    m_Graph->Start();
    started.Raise(*this);
}

void TimelineDirector::Pause() {
    if (m_State != TimelineState::Playing || m_Skipping) return;
    m_State = TimelineState::Paused;
    paused.Raise(*this);
}

void TimelineDirector::Stop() {
    if (m_State == TimelineState::Stopped) return;
    if (m_Processing) {
        // The graph is walking its tracks: it ends once the frame is through.
        m_StopAsked = true;
        return;
    }
    EndPlayback();
}

void TimelineDirector::EndPlayback() {
    // Everything is reset before anyone hears of the stop, so a listener may play again.
    m_State = TimelineState::Stopped;
    m_StopAsked = false;
    m_Time = 0;
    m_TimeSet = false;
    // Taking the graph out of the member first means a Play made during the stop notices builds a
    // new graph without destroying the one still being walked.
    std::unique_ptr<TimelineGraph> graph = std::move(m_Graph);
    if (graph) graph->Stop();
    stopped.Raise(*this);
}

std::vector<double> TimelineDirector::MomentsAhead() const {
    // A clip is at full weight from the end of its ease-in to the start of its ease-out; the
    // very end of a clip is also the start of the next, where both would weigh in.
    constexpr double k_BeforeTheEnd = 1e-6;
    std::vector<double> moments;
    for (const auto& track : tracks) {
        if (!track || track->muted) continue;
        for (size_t i = 0; i < track->ClipCount(); ++i) {
            const TrackClip& clip = track->ClipAt(i);
            const bool blends = HasOption(clip.Options(), ClipOptions::Blending);
            // A blending clip that ends at 6 with an ease-out of 1 gives 5; without blending it
            // gives 5.999999.
            const double full = clip.End() - std::max(blends ? clip.easeOut : 0.0, k_BeforeTheEnd);
            // A clip of no length, or with an ease-out longer than itself, would otherwise give a
            // moment before its own start.
            const double moment = std::max(full, clip.start);
            if (moment >= m_Time) moments.push_back(moment);
        }
    }
    std::sort(moments.begin(), moments.end());
    // unique drops only neighbouring equals, so the sort must come first. Clips that share a
    // moment are then processed together once.
    moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
    return moments;
}

bool TimelineDirector::Skip() {
    if (m_State == TimelineState::Stopped || !m_Graph || m_Processing) return false;
    const double duration = Duration();
    std::vector<double> moments = MomentsAhead();
    moments.push_back(duration);
    m_Processing = true;
    m_Skipping = true;
    m_Graph->PassMarkers(m_Time, duration, false);
    for (double moment : moments) {
        // With a fixed duration shorter than the clips, moments past the end are processed at the
        // end.
        m_Time = std::min(moment, duration);
        m_Graph->Process(m_Time);
    }
    // Both flags must be down before the stop is announced, or a listener that plays again would
    // find its pauses and jumps dropped and its Stop put off.
    m_Skipping = false;
    m_Processing = false;
    EndPlayback();
    skipped.Raise(*this);
    return true;
}

void TimelineDirector::SetTime(double seconds) {
    if (m_State == TimelineState::Stopped) {
        // Stored as given, since the tracks may still change; Play clamps it against the duration
        // of that moment.
        m_StartAt = seconds;
        return;
    }
    if (m_Skipping) return;
    m_Time = std::clamp(seconds, 0.0, Duration());
    m_TimeSet = true;
}

void TimelineDirector::Evaluate() {
    if (!m_Graph || m_Processing) return;
    m_Processing = true;
    // No markers are passed and m_TimeSet is left alone, so a pending exact frame still happens
    // after this.
    m_Graph->Process(m_Time);
    m_Processing = false;
    if (m_StopAsked) EndPlayback();
}

void TimelineDirector::OnStart() {
    if (playOnStart) Play();
}

void TimelineDirector::OnFrame() {
    if (m_State != TimelineState::Playing || !m_Graph) return;
    Advance(clock == TimelineClock::GameTime ? hb::Time::DeltaTime() : hb::Time::UnscaledDeltaTime());
}

void TimelineDirector::Advance(double delta) {
    const double duration = Duration();
    const double from = m_Time;
    double to = m_Time;
    const bool fresh = m_TimeSet;
    // Cleared before the graph runs, so that a SetTime made by a mixer in this frame sets it again
    // for the next one.
    m_TimeSet = false;
    if (!fresh) to += delta;
    bool ends = false;
    bool wrapped = false;
    // None ends on reaching the duration exactly, while Loop wraps only beyond it: a frame that
    // lands on 10 of 10 is processed at 10 first.
    if (to >= duration && wrapMode == TimelineWrap::None) {
        to = duration;
        ends = true;
    } else if (to > duration && wrapMode == TimelineWrap::Hold) {
        to = duration;
    } else if (to > duration) {
        wrapped = true;
        // With a duration of 10, going from 9.5 by 1 gives 10.5 and wraps to 0.5. A zero duration
        // is kept away from fmod, which would return NaN.
        to = duration > 0 ? std::fmod(to, duration) : 0.0;
    }
    m_Time = to;
    m_Processing = true;
    if (fresh) {
        // After a jump only markers exactly at the landing time are passed, not those jumped over.
        m_Graph->PassMarkers(to, to, true);
    } else if (wrapped) {
        // In the example above this passes the markers in (9.5, 10] and then [0, 0.5]; the second
        // range includes 0, or a marker at the very start would be missed on each lap.
        m_Graph->PassMarkers(from, duration, false);
        m_Graph->PassMarkers(0, to, true);
    } else {
        m_Graph->PassMarkers(from, to, false);
    }
    m_Graph->Process(to);
    m_Processing = false;
    if (m_StopAsked || ends) EndPlayback();
}

void TimelineDirector::OnDisable() { Stop(); }

// Searches the authored tracks, not the graph, so it also works while stopped and finds markers on
// muted tracks.
std::optional<double> TimelineDirector::FindMarker(const std::string& label) const {
    for (const auto& track : tracks)
        if (track)
            for (const TrackMarker& m : track->markers)
                if (m.label == label) return m.time;
    return std::nullopt;
}

TimelineTrack* TimelineDirector::FindTrack(const std::string& trackName) const {
    for (const auto& track : tracks)
        if (track && track->name == trackName) return track.Get();
    return nullptr;
}

// The mixer belongs to the current graph, so the pointer must not be kept past the end of this
// playback.
TrackMixer* TimelineDirector::MixerOf(const TimelineTrack& track) const {
    return m_Graph ? m_Graph->MixerOf(track) : nullptr;
}

}  // namespace hb
