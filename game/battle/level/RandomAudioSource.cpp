/*
 * Draws a clip by weight and plays it through an audio source that is looked up on first need,
 * either on request or each time the component is enabled with `playOnEnabled` set.
 */
#include "game/battle/level/RandomAudioSource.h"

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(RandomAudioSource) {
    type.Base<Component>();
    type.Field("clips", &RandomAudioSource::clips);
    type.Field("playOnEnabled", &RandomAudioSource::playOnEnabled);
    // The cast picks the overload without arguments, since the bare name is ambiguous.
    type.Method("PlayRandomClip", static_cast<void (RandomAudioSource::*)()>(&RandomAudioSource::PlayRandomClip));
}

AudioSource* RandomAudioSource::LazySource() {
    if (!m_Source) m_Source = GetComponent<AudioSource>();
    return m_Source.Get();
}

void RandomAudioSource::OnEnable() {
    LazySource();
    if (playOnEnabled) PlayRandomClip();
}

void RandomAudioSource::PlayRandomClip() { PlayRandomClip(LazySource()); }

void RandomAudioSource::PlayRandomClip(AudioSource* source) {
    if (!source) {
        Log::Error("[RANDOM AUDIO SOURCE] Missing audio source");
        return;
    }
    // A failed draw returns before the source is touched, so its current clip stays assigned.
    AudioClip* clip = clips.WeightedSelection();
    if (!clip) {
        Log::Error("[RANDOM AUDIO SOURCE] Missing audio clips");
        return;
    }
    source->clip = clip;
    source->Play();
}

}  // namespace hb
