#pragma once
// Plays a timeline authored on this component: tracks in order, each bound to an object
// or component, each with clips and markers (format in docs/CONTENT.md, "Timelines").
//
// Play from stopped builds the timeline and starts at 0; Play while paused resumes; Play
// while held at the end (wrap Hold) starts again from 0; otherwise Play does nothing.
// Pause keeps everything as it is and is not a stop: mixers put nothing back. Stop (and
// switching the component or its object off) ends the playback: every mixer hears that
// playback stopped and that it is destroyed, and the time returns to 0.
//
// Each frame while playing, the time advances by the frame's delta on the chosen clock,
// except in the first frame after Play or SetTime, which processes exactly the time set.
// At the end: None processes the last moment and stops; Hold stays at the end, playing;
// Loop wraps to the start. Calls made by mixers during a frame (SetTime, Pause, Stop) take
// effect from the next frame, so a jump is processed exactly where it lands.
//
// Skip lands where the end would have left things: each clip still ahead is processed once
// at its last fully weighted moment, in time order, then the end; playback then stops as
// at the end. Jumps and pauses that mixers ask for on the way are dropped, so a skip
// always arrives.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/content/Polymorphic.h"
#include "engine/timeline/TimelineTrack.h"

namespace hb {

class TimelineGraph;

enum class TimelineState { Stopped, Playing, Paused };
enum class TimelineWrap { None, Hold, Loop };
enum class TimelineClock { GameTime, UnscaledTime };

class TimelineDirector : public Component {
public:
    TimelineDirector();
    ~TimelineDirector() override;

    bool playOnStart = false;
    TimelineWrap wrapMode = TimelineWrap::None;
    TimelineClock clock = TimelineClock::GameTime;
    double fixedDuration = 0;  // seconds; 0: up to the end of the last clip or marker
    std::vector<Polymorphic<TimelineTrack>> tracks;

    Event<TimelineDirector&> started;  // from stopped
    Event<TimelineDirector&> paused;
    Event<TimelineDirector&> resumed;
    Event<TimelineDirector&> stopped;  // by Stop, by reaching the end, by being switched off
    Event<TimelineDirector&> skipped;  // after the stop that a skip makes

    void Play();
    void Pause();
    void Stop();
    // False when there is nothing to skip (stopped, or asked from inside a mixer's step).
    bool Skip();
    // Moves the play head (clamped to [0, duration]). While stopped, the time is where the
    // next Play from stopped begins (once), so a jump asked for before the start is kept.
    void SetTime(double seconds);
    // Processes the current moment now without advancing (a paused timeline shows it).
    void Evaluate();

    [[nodiscard]] double CurrentTime() const noexcept { return m_Time; }
    [[nodiscard]] double Duration() const;
    [[nodiscard]] TimelineState State() const noexcept { return m_State; }
    [[nodiscard]] bool IsPlaying() const noexcept { return m_State == TimelineState::Playing; }

    // The time of the first marker with this label, tracks and markers in order.
    [[nodiscard]] std::optional<double> FindMarker(const std::string& label) const;
    [[nodiscard]] TimelineTrack* FindTrack(const std::string& trackName) const;
    // The mixer built for a track; null while stopped or for a muted track.
    [[nodiscard]] TrackMixer* MixerOf(const TimelineTrack& track) const;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    void EndPlayback();
    void Advance(double delta);
    [[nodiscard]] std::vector<double> MomentsAhead() const;

    std::unique_ptr<TimelineGraph> m_Graph;
    TimelineState m_State = TimelineState::Stopped;
    double m_Time = 0;
    std::optional<double> m_StartAt;  // set while stopped, for the next start
    bool m_TimeSet = false;     // the next frame processes m_Time as it is
    bool m_Processing = false;  // inside the graph's frame
    bool m_StopAsked = false;   // Stop called from inside the graph's frame
    bool m_Skipping = false;    // mixers' jumps and pauses are dropped meanwhile
};

}  // namespace hb
