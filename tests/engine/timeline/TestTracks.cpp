/*
 * Holds the frame steps of the two test mixers, the shared trace, and the registration that lets
 * content files name these types and their fields. The intensity mixer records the light in its
 * first frame, writes a blend in each frame and gives the recorded value back on stop. The jump
 * mixer acts on its director from inside the frame step, which puts the director's handling of
 * such calls to the test.
 */
#include "tests/engine/timeline/TestTracks.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/content/PolymorphicField.h"

namespace hb::test {

// One list for the whole program: lines stay until a test clears them.
std::vector<std::string>& TimelineTrace() {
    static std::vector<std::string> lines;
    return lines;
}

void IntensityMixer::Mix(Light& light) {
    // Recorded at the first frame and not when playback starts, so a change made to the light in
    // between counts as its own value.
    if (!m_FirstFrameHappened) {
        m_DefaultIntensity = light.intensity;
        m_Light = &light;
        m_FirstFrameHappened = true;
    }
    ++frames;
    float blended = 0;
    localTimes.clear();
    for (int i = 0; i < InputCount(); ++i) {
        blended += Input(i).weight * BehaviourAt(i).Value();
        localTimes.push_back(Input(i).localTime);
    }
    // The weight that no clip claims goes to the recorded value. With 2 recorded and clips 4 and 8
    // at weights 0.25 and 0.5, the result is 1 + 4 + 0.25 * 2 = 5.5.
    light.intensity = blended + (1 - TotalWeight()) * m_DefaultIntensity;
}

void IntensityMixer::OnPlaybackStopped() {
    Note("stop");
    // Only what was recorded goes back: a timeline stopped before its first frame leaves
    // the light alone.
    if (m_FirstFrameHappened)
        if (Light* light = m_Light.Get()) light->intensity = m_DefaultIntensity;
    // Makes the next playback record the light afresh.
    m_FirstFrameHappened = false;
}

void JumpMixer::Mix() {
    // Noted before any jump below, so the list holds the times processed and not the targets set.
    seen.push_back(Director().CurrentTime());
    for (int i = 0; i < InputCount(); ++i) {
        // Written as a negated test so that a NaN weight is skipped too.
        if (!(Input(i).weight > 0)) continue;
        const JumpBehaviour& b = BehaviourAt(i);
        if (b.fail) throw std::runtime_error("the clip failed");
        // Pause comes first: a clip that has both set pauses and does not jump.
        if (b.pause) Director().Pause();
        else if (b.jumpTo >= 0) Director().SetTime(b.jumpTo);
    }
}

}  // namespace hb::test

namespace hb {
using test::IntensityBehaviour;
using test::IntensityClip;
using test::IntensityTrack;
using test::JumpBehaviour;
using test::JumpClip;
using test::JumpTrack;

HB_REGISTER(IntensityBehaviour) {
    type.Field("intensity", &IntensityBehaviour::intensity);
    type.Field("source", &IntensityBehaviour::source);
    type.Field("label", &IntensityBehaviour::label);
}
// The allowed options are not registered as a field, so a clip from a content file keeps the
// default of blending and extrapolation.
HB_REGISTER(IntensityClip) {
    type.Base<TrackClip>();
    IntensityClip::RegisterTemplate(type);
}
// Registered as a kind of TimelineTrack, which is what lets an entry in a director's tracks choose
// it by its type name.
HB_REGISTER_KIND(TimelineTrack, IntensityTrack) {
    type.Base<TimelineTrack>();
    IntensityTrack::RegisterClips(type);
}
HB_REGISTER(JumpBehaviour) {
    type.Field("jumpTo", &JumpBehaviour::jumpTo);
    type.Field("pause", &JumpBehaviour::pause);
    type.Field("fail", &JumpBehaviour::fail);
}
HB_REGISTER(JumpClip) {
    type.Base<TrackClip>();
    JumpClip::RegisterTemplate(type);
}
HB_REGISTER_KIND(TimelineTrack, JumpTrack) {
    type.Base<TimelineTrack>();
    JumpTrack::RegisterClips(type);
}
}  // namespace hb
