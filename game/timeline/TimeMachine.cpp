#include "game/timeline/TimeMachine.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/content/PolymorphicField.h"
#include "engine/content/TypeRegistry.h"
#include "engine/timeline/TimelineDirector.h"

namespace hb {

HB_REGISTER(TimeMachineBehaviour) {
    RegisterEnum<TimeMachineAction>({{"Marker", TimeMachineAction::Marker},
                                     {"JumpToTime", TimeMachineAction::JumpToTime},
                                     {"JumpToMarker", TimeMachineAction::JumpToMarker},
                                     {"Pause", TimeMachineAction::Pause}});
    RegisterEnum<Condition>({{"Always", Condition::Always}, {"Never", Condition::Never}});
    type.Field("action", &TimeMachineBehaviour::action);
    type.Field("condition", &TimeMachineBehaviour::condition);
    type.Field("markerToJumpTo", &TimeMachineBehaviour::markerToJumpTo);
    type.Field("markerLabel", &TimeMachineBehaviour::markerLabel);
    type.Field("timeToJumpTo", &TimeMachineBehaviour::timeToJumpTo);
}
HB_REGISTER(TimeMachineClip) {
    type.Base<TrackClip>();
    type.Field("action", &TimeMachineClip::action);
    type.Field("condition", &TimeMachineClip::condition);
    type.Field("markerToJumpTo", &TimeMachineClip::markerToJumpTo);
    type.Field("markerLabel", &TimeMachineClip::markerLabel);
    type.Field("timeToJumpTo", &TimeMachineClip::timeToJumpTo);
    TimeMachineClip::RegisterTemplate(type);
}
HB_REGISTER_KIND(TimelineTrack, TimeMachineTrack) {
    type.Base<TimelineTrack>();
    TimeMachineTrack::RegisterClips(type);
}

std::unique_ptr<ClipBehaviour> TimeMachineClip::CreateBehaviour() const {
    auto behaviour = std::make_unique<TimeMachineBehaviour>(templateBehaviour);
    behaviour->action = action;
    behaviour->condition = condition;
    behaviour->markerToJumpTo = markerToJumpTo;
    behaviour->markerLabel = markerLabel;
    behaviour->timeToJumpTo = timeToJumpTo;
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
        if (clip.action == TimeMachineAction::Marker) mixer->markerClips.emplace(clip.markerLabel, clip.start);
    }
    return mixer;
}

void TimeMachineMixerBehaviour::Mix() {
    for (int i = 0; i < InputCount(); ++i) {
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
                Log::Info("Pause");
                Director().Pause();
                break;
            case TimeMachineAction::Marker: break;
        }
    }
}

}  // namespace hb
