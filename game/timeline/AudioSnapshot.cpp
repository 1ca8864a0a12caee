/*
 * Turns clip weights into mixer snapshot weights and into play requests on audio sources. When
 * playback starts, the snapshot names are cached and the weight list is sized; each mix then
 * refills the weights, lets each clip try to start its sound, sets the source volumes and hands
 * both lists to the mixer. The two lists stay parallel by clip index.
 */
#include "game/timeline/AudioSnapshot.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/content/PolymorphicField.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(AudioSnapshotBehaviour) {
    RegisterEnum<AudioPlayMode>({{"PlayAudio", AudioPlayMode::PlayAudio},
                                 {"DontPlayAudio", AudioPlayMode::DontPlayAudio},
                                 {"PlayAudioIfNotPlaying", AudioPlayMode::PlayAudioIfNotPlaying}});
    type.Field("audioSource", &AudioSnapshotBehaviour::audioSource);
    type.Field("audioClip", &AudioSnapshotBehaviour::audioClip);
    type.Field("snapshot", &AudioSnapshotBehaviour::snapshot);
    type.Field("volume", &AudioSnapshotBehaviour::volume);
    type.Field("weightedVolume", &AudioSnapshotBehaviour::weightedVolume);
    type.Field("audioPlayMode", &AudioSnapshotBehaviour::audioPlayMode);
}
HB_REGISTER(AudioSnapshotClip) {
    type.Base<TrackClip>();
    AudioSnapshotClip::RegisterTemplate(type);
}
HB_REGISTER_KIND(TimelineTrack, AudioSnapshotTrack) {
    type.Base<TimelineTrack>();
    AudioSnapshotTrack::RegisterClips(type);
}

void AudioSnapshotBehaviour::PlayStep(float weight) {
    AudioSource* source = audioSource.Get();
    if (audioPlayMode == AudioPlayMode::DontPlayAudio) return;
    if (!source || !audioClip || !source->clip) return;
    if (audioPlayMode == AudioPlayMode::PlayAudioIfNotPlaying && source->IsPlaying()) return;
    if (weight > std::numeric_limits<float>::denorm_min()) {
        // A source already playing this very clip is left running instead of being started again
        // from the beginning.
        const bool playingThis = source->IsPlaying() && source->clip == audioClip.Get();
        if (!m_Playing && !playingThis) {
            source->clip = audioClip.Get();
            source->Play();
        }
        m_Playing = true;
    } else {
        // Weighing nothing rearms the start: weights 0, 0.4, 1, 0, 0.4 call Play at the second
        // step and again at the fifth, unless the source is still playing this clip by then.
        m_Playing = false;
    }
}

void AudioSnapshotMixerBehaviour::OnPlaybackStarted() {
    m_Snapshots.clear();
    for (int i = 0; i < InputCount(); ++i) m_Snapshots.push_back(BehaviourAt(i).snapshot.name);
    // Mix writes by index, so there must be one slot per input before the first frame.
    m_Weights.assign(static_cast<size_t>(InputCount()), 0.0f);
    // With no inputs there is no first clip to ask; the mixer stays null and Mix skips the
    // transition.
    m_Mixer = InputCount() > 0 ? BehaviourAt(0).snapshot.mixer.Get() : nullptr;
}

void AudioSnapshotMixerBehaviour::Mix() {
    for (int i = 0; i < InputCount(); ++i) {
        const float w = Input(i).weight;
        AudioSnapshotBehaviour& clip = BehaviourAt(i);
        m_Weights[static_cast<size_t>(i)] = w;
        clip.PlayStep(w);
        // A volume of 0.8 at weight 0.5 gives 0.4 when weighted and 0.8 otherwise. Clips that
        // share a source overwrite each other in input order.
        if (AudioSource* source = clip.audioSource.Get()) source->volume = clip.weightedVolume ? clip.volume * w : clip.volume;
    }
    if (AudioMixer* mixer = m_Mixer.Get()) mixer->TransitionToSnapshots(m_Snapshots, m_Weights, 0);
}

}  // namespace hb
