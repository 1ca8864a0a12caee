#include "game/timeline/TimeDilation.h"

#include <nlohmann/json.hpp>

#include "engine/content/PolymorphicField.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"
#include "game/timeline/TrackBlend.h"

namespace hb {

HB_REGISTER(TimeDilationBehaviour) { type.Field("timeScale", &TimeDilationBehaviour::timeScale); }
HB_REGISTER(TimeDilationClip) {
    type.Base<TrackClip>();
    TimeDilationClip::RegisterTemplate(type);
}
HB_REGISTER_KIND(TimelineTrack, TimeDilationTrack) {
    type.Base<TimelineTrack>();
    TimeDilationTrack::RegisterClips(type);
}

void TimeDilationMixerBehaviour::OnCreated() { m_OldTimeScale = Time::TimeScale(); }

void TimeDilationMixerBehaviour::Mix() {
    WeightedBlend<float> scale;
    bool underPlayHead = false;
    for (int i = 0; i < InputCount(); ++i) {
        scale.Add(Input(i).weight, BehaviourAt(i).timeScale);
        underPlayHead = underPlayHead || Input(i).weight > 0;
    }
    if (ClockStoppedByOthers()) return;
    if (!underPlayHead) {
        // The clips weigh nothing now, so the blend is the build speed; written once, as the
        // last frame of a clip's way out (an ease-out) left a little of it on the clock.
        PutBack();
        return;
    }
    m_LastWritten = scale.With(m_OldTimeScale);
    Time::SetTimeScale(m_LastWritten);
    m_Written = true;
}

bool TimeDilationMixerBehaviour::ClockStoppedByOthers() const {
    // A held clock (a pause overlay) takes the speed for when it is let go; a clock set to 0
    // by someone else is theirs.
    return !Time::IsHeld() && Time::TimeScale() == 0 && !(m_Written && m_LastWritten == 0);
}

void TimeDilationMixerBehaviour::PutBack() {
    if (!m_Written) return;
    Time::SetTimeScale(m_OldTimeScale);
    m_Written = false;
}

}  // namespace hb
