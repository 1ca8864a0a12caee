#pragma once
// Lets a cutscene loop a section or stop and wait: marker clips name moments, jump clips
// send the play head back to a time or to a marker for as long as they have weight and
// their condition holds, and pause clips pause the director.
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <string>

#include "engine/timeline/TimelineTrack.h"

namespace hb {

enum class TimeMachineAction : int32_t { Marker = 0, JumpToTime = 1, JumpToMarker = 2, Pause = 3 };
enum class Condition : int32_t { Always = 0, Never = 1 };

// What a time machine clip does; both the clip and its behaviour carry these.
struct TimeMachineSettings {
    TimeMachineAction action = TimeMachineAction::Marker;
    Condition condition = Condition::Always;
    std::string markerToJumpTo;
    std::string markerLabel;
    float timeToJumpTo = 0;

    // Registers the five fields on `T`, which derives from this; call from its registration block.
    template <typename T>
    static void RegisterSettings(TypeBuilder<T>& type);
};

class TimeMachineBehaviour : public ClipBehaviour, public TimeMachineSettings {
public:
    bool clipExecuted = false;

    [[nodiscard]] bool ConditionMet() const noexcept { return condition == Condition::Always; }
};

// The clip's own settings are the ones that count: they overwrite the template's in the
// behaviour it makes.
class TimeMachineClip : public TrackClipOf<TimeMachineBehaviour>, public TimeMachineSettings {
public:
    [[nodiscard]] ClipOptions Options() const override { return ClipOptions::None; }
    [[nodiscard]] std::unique_ptr<ClipBehaviour> CreateBehaviour() const override;
    // What a timeline view shows for the clip.
    [[nodiscard]] std::string Label() const;
};

class TimeMachineMixerBehaviour : public TrackMixerOf<void, TimeMachineBehaviour> {
public:
    std::map<std::string, double> markerClips;  // label -> start of the first marker clip with it

protected:
    void Mix() override;

private:
    std::set<std::string> m_MissingWarned;  // labels already warned about
};

class TimeMachineTrack : public TimelineTrackOf<TimeMachineClip, TimeMachineMixerBehaviour> {
public:
    // Labels the clips and fills the mixer's markers.
    [[nodiscard]] std::unique_ptr<TrackMixer> CreateMixer(int inputCount) override;
};

}  // namespace hb
