/*
 * Turns clips on a timeline into markers, jumps and pauses. CreateMixer indexes the marker clips'
 * start times by label, and each clip hands its settings to the behaviour it creates. Mix reads
 * those behaviours and steers the director, looking markers up in the index. The index is filled
 * only in CreateMixer, so it holds the starts as they were at that time.
 */
#include "game/timeline/TimeMachine.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/content/PolymorphicField.h"
#include "engine/content/TypeRegistry.h"
#include "engine/timeline/TimelineDirector.h"

namespace hb {

// A pointer such as &T::action has the type of a member of TimeMachineSettings, where the field is
// declared; the casts turn it into a member pointer of T, the type being registered.
template <typename T>
void TimeMachineSettings::RegisterSettings(TypeBuilder<T>& type) {
    type.Field("action", static_cast<TimeMachineAction T::*>(&T::action));
    type.Field("condition", static_cast<Condition T::*>(&T::condition));
    type.Field("markerToJumpTo", static_cast<std::string T::*>(&T::markerToJumpTo));
    type.Field("markerLabel", static_cast<std::string T::*>(&T::markerLabel));
    type.Field("timeToJumpTo", static_cast<float T::*>(&T::timeToJumpTo));
}

HB_REGISTER(TimeMachineBehaviour) {
    RegisterEnum<TimeMachineAction>({{"Marker", TimeMachineAction::Marker},
                                     {"JumpToTime", TimeMachineAction::JumpToTime},
                                     {"JumpToMarker", TimeMachineAction::JumpToMarker},
                                     {"Pause", TimeMachineAction::Pause}});
    RegisterEnum<Condition>({{"Always", Condition::Always}, {"Never", Condition::Never}});
    TimeMachineSettings::RegisterSettings(type);
}
HB_REGISTER(TimeMachineClip) {
    type.Base<TrackClip>();
    TimeMachineSettings::RegisterSettings(type);
    TimeMachineClip::RegisterTemplate(type);
}
HB_REGISTER_KIND(TimelineTrack, TimeMachineTrack) {
    type.Base<TimelineTrack>();
    TimeMachineTrack::RegisterClips(type);
}

std::unique_ptr<ClipBehaviour> TimeMachineClip::CreateBehaviour() const {
    auto behaviour = std::make_unique<TimeMachineBehaviour>(templateBehaviour);
    // Assigning through the base reference copies the five settings alone and leaves the rest of
    // the template copy as it was.
    static_cast<TimeMachineSettings&>(*behaviour) = *this;
    return behaviour;
}

std::string TimeMachineClip::Label() const {
    switch (action) {
        case TimeMachineAction::Marker: return "\u25CF " + markerLabel;
        case TimeMachineAction::JumpToTime: return fmt::format("\u21A9 {}", timeToJumpTo);
        case TimeMachineAction::JumpToMarker: return "\u21A9\uFE0E  " + markerToJumpTo;
        case TimeMachineAction::Pause: return "||";
    }
    return {};
}

std::unique_ptr<TrackMixer> TimeMachineTrack::CreateMixer(int /*inputCount*/) {
    auto mixer = std::make_unique<TimeMachineMixerBehaviour>();
    for (TimeMachineClip& clip : clips) {
        clip.displayName = clip.Label();
        // emplace keeps an entry that is already there, so with two markers "A" at 2 and 7, in
        // list order, a jump to "A" goes to 2.
        if (clip.action == TimeMachineAction::Marker) mixer->markerClips.emplace(clip.markerLabel, clip.start);
    }
    return mixer;
}

void TimeMachineMixerBehaviour::Mix() {
    for (int i = 0; i < InputCount(); ++i) {
        // Written this way round, the test also skips a weight that is not a number.
        if (!(Input(i).weight > 0)) continue;
        const TimeMachineBehaviour& clip = BehaviourAt(i);
        switch (clip.action) {
            case TimeMachineAction::JumpToTime:
                if (clip.ConditionMet()) Director().SetTime(clip.timeToJumpTo);
                break;
            case TimeMachineAction::JumpToMarker:
                if (!clip.ConditionMet()) break;
                if (auto it = markerClips.find(clip.markerToJumpTo); it != markerClips.end()) {
                    Director().SetTime(it->second);
                } else if (m_MissingWarned.insert(clip.markerToJumpTo).second) {
                    // Once per label, not every frame the clip holds.
                    Log::Warning("No marker \"{}\" on time machine track \"{}\" to jump to; the clip is passed over.",
                                 clip.markerToJumpTo, Track().name);
                }
                break;
            case TimeMachineAction::Pause:
                // The condition is not consulted for a pause, and the loop goes on to the
                // remaining inputs.
                Log::Info("Pause");
                Director().Pause();
                break;
            case TimeMachineAction::Marker: break;
        }
    }
}

}  // namespace hb
