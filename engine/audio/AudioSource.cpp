/*
 * Runs one main voice and a list of one-shot voices for a scene object. Play and the one-shot
 * calls register the source with the audio system and start voices in its bank. After that the
 * system's end-of-frame pass calls ApplyGain, which recomputes the gain, starts a main voice that
 * was waiting for its clip, moves a voice from the opening to the whole clip and refreshes the
 * levels. The flags m_Starting, m_StartingPaused and m_OnOpening carry that state between calls,
 * and Stop clears them along with the voices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(AudioSource) {
    type.Base<Component>();
    RegisterEnum<DistanceFalloff>(
        {{"InverseDistance", DistanceFalloff::InverseDistance}, {"Linear", DistanceFalloff::Linear}});
    type.Field("clip", &AudioSource::clip);
    type.Field("outputMixer", &AudioSource::outputMixer);
    type.Field("outputGroup", &AudioSource::outputGroup);
    type.Field("volume", &AudioSource::volume);
    type.Field("pitch", &AudioSource::pitch);
    type.Field("loop", &AudioSource::loop);
    type.Field("mute", &AudioSource::mute);
    type.Field("playOnEnable", &AudioSource::playOnEnable);
    type.Field("spatial", &AudioSource::spatial);
    type.Field("nearDistance", &AudioSource::nearDistance);
    type.Field("farDistance", &AudioSource::farDistance);
    type.Field("falloff", &AudioSource::falloff);
    type.Method("Play", &AudioSource::Play);
    type.Method("Pause", &AudioSource::Pause);
    type.Method("UnPause", &AudioSource::UnPause);
    type.Method("Stop", &AudioSource::Stop);
}

// Looked up on first use and cached, hence the mutable pointer. The system's destructor sets it
// back to null, so the other methods test m_System before they touch voices.
AudioSystem* AudioSource::System() const {
    if (!m_System) m_System = &AudioSystem::Of(Engine::Current());
    return m_System;
}

float AudioSource::ComputeGain() const {
    if (mute) return 0;
    float gain = std::max(0.0f, volume);
    if (AudioMixer* mixer = outputMixer.Get()) {
        // Reaches also matches the groups above outputGroup, so switching off a parent silences
        // this source too. Reading m_System rather than calling System() means that asking for a
        // gain installs no audio system.
        if (m_System)
            for (const std::string& off : m_System->SwitchedOffGroups())
                if (mixer->Reaches(outputGroup, off)) return 0;
        gain *= mixer->GroupGain(outputGroup);
    }
    return gain;
}

StereoGain AudioSource::ComputeGains(const ListenerPose* ear) const { return Placed(ComputeGain(), ear); }

// A null `ear` or a spatial share of 0 gives both ears the plain gain. Otherwise the placing
// factors scale it: gain 0.5 with factors 0.8 and 0.2 gives 0.4 and 0.1.
StereoGain AudioSource::Placed(float gain, const ListenerPose* ear, const Vector3* where) const {
    if (!ear || !(spatial > 0)) return {gain, gain};
    const StereoGain placed = SpatialGain(Spatial(), where ? *where : Owner().GetTransform().Position(), *ear);
    return {placed.left * gain, placed.right * gain};
}

StereoGain AudioSource::CurrentGains(float gain, const Vector3* where) const {
    const std::optional<ListenerPose> ear = m_System ? m_System->Hearing() : std::nullopt;
    return Placed(gain, ear ? &*ear : nullptr, where);
}

// A waiting start and the handover from the opening come before the levels are set, so a voice
// that FollowOpening has just started gets its per-ear gains in the same pass.
void AudioSource::ApplyGain(VoiceBank& voices, const ListenerPose* ear) {
    m_AppliedGain = ComputeGain();
    m_AppliedGains = Placed(m_AppliedGain, ear);
    if (m_Starting) {
        AudioClip* c = clip.Get();
        // The clip was taken away while the source waited for it, so the pending start is dropped.
        if (!c) m_Starting = false;
        else if (c->IsFilled()) StartMain(voices, c->SharedSamples(), false);
    }
    if (m_OnOpening) FollowOpening(voices);
    if (m_Main) {
        voices.SetGains(m_Main, m_AppliedGains.left, m_AppliedGains.right);
        voices.SetPitch(m_Main, pitch);
        // An opening is just the head of the clip and must not wrap round; the loop setting
        // reaches the voice once the whole clip is on it.
        if (!m_OnOpening) voices.SetLoop(m_Main, loop);
    }
    // Ended one-shots leave the list here. A shot with its own point is placed afresh; the others
    // share the gains worked out for the object.
    std::erase_if(m_OneShots, [&](const OneShot& shot) {
        if (!voices.IsActive(shot.id)) return true;
        const StereoGain gains = shot.at ? Placed(m_AppliedGain, ear, &*shot.at) : m_AppliedGains;
        voices.SetGains(shot.id, gains.left * shot.scale, gains.right * shot.scale);
        return false;
    });
}

// The old main voice stops even when no clip is set, while one-shots play on. A filled clip then
// starts whole, an unfilled one starts on its opening, and one without an opening waits in
// m_Starting for ApplyGain.
void AudioSource::Play() {
    AudioSystem* system = System();
    if (!m_Registered) {
        system->Register(this);
        m_Registered = true;
    }
    VoiceBank& voices = system->Voices();
    if (m_Main) voices.Stop(m_Main);
    m_Main = 0;
    m_Starting = false;
    m_StartingPaused = false;
    m_OnOpening = false;
    AudioClip* c = clip.Get();
    if (!c) return;
    if (!c->IsFilled()) {
        if (std::shared_ptr<const ClipSamples> opening = c->Opening()) StartMain(voices, std::move(opening), true);
        else m_Starting = true;
        return;
    }
    StartMain(voices, c->SharedSamples(), false);
}

void AudioSource::StartMain(VoiceBank& voices, std::shared_ptr<const ClipSamples> samples, bool opening) {
    m_AppliedGain = ComputeGain();
    m_AppliedGains = CurrentGains(m_AppliedGain);
    // Both values are read here because `samples` is moved into the voice below.
    m_OpeningFrames = opening ? samples->Frames() : 0;
    m_OpeningRate = samples->frequency;
    m_Main = voices.Start(std::move(samples), m_AppliedGain, pitch, loop && !opening);
    if (m_Main) voices.SetGains(m_Main, m_AppliedGains.left, m_AppliedGains.right);
    // A Pause that came while the clip was still being made takes effect on the new voice.
    if (m_Main && m_StartingPaused) voices.SetPaused(m_Main, true);
    m_OnOpening = m_Main != 0 && opening;
    m_Starting = false;
    m_StartingPaused = false;
}

void AudioSource::FollowOpening(VoiceBank& voices) {
    // A quarter second before the opening's end the worker is waited for: more than the
    // device mixes ahead of the main thread.
    constexpr double k_Margin = 0.25;
    AudioClip* c = clip.Get();
    if (!c) {
        m_OnOpening = false;  // the voice plays the opening out and ends
        return;
    }
    double at = 0;
    const bool sounding = voices.GetPosition(m_Main, at);
    const double left = static_cast<double>(m_OpeningFrames) - at;
    // With an opening of 44100 frames at 44100 Hz the margin is 11025 frames, so from frame 33075
    // the handover goes ahead whether or not the clip is filled. Before that it needs a filled
    // clip and a position at or past OpeningJoin.
    const bool runningOut = !sounding || left <= k_Margin * m_OpeningRate;
    if (!runningOut && (!c->IsFilled() || at < c->OpeningJoin())) return;
    std::shared_ptr<const ClipSamples> whole = c->SharedSamples();
    m_OnOpening = false;
    // On success the voice keeps its id. The code below runs when the voice had already ended or
    // did not take the new samples.
    if (sounding && voices.SetSamples(m_Main, whole)) return;
    // The opening ran out within a long frame: the whole clip carries on where it ended.
    const bool paused = m_Main && voices.IsActive(m_Main) && !voices.IsPlaying(m_Main);
    // The paused state is read before this Stop, since it comes from the voice being stopped, and
    // is then put on its replacement.
    if (m_Main) voices.Stop(m_Main);
    m_Main = voices.Start(std::move(whole), m_AppliedGain, pitch, loop);
    if (!m_Main) return;
    voices.SetPosition(m_Main, m_OpeningFrames);
    if (paused) voices.SetPaused(m_Main, true);
}

// A main voice exists only after Play, which registered the source with the system.
void AudioSource::Pause() {
    // There is no voice to pause yet, so the wish is kept for StartMain.
    if (m_Starting) m_StartingPaused = true;
    if (m_Main && m_System) m_System->Voices().SetPaused(m_Main, true);
}

void AudioSource::UnPause() {
    m_StartingPaused = false;
    if (m_Main && m_System) m_System->Voices().SetPaused(m_Main, false);
}

void AudioSource::Stop() {
    m_Starting = false;
    m_StartingPaused = false;
    m_OnOpening = false;
    if (!m_System) return;
    VoiceBank& voices = m_System->Voices();
    if (m_Main) voices.Stop(m_Main);
    m_Main = 0;
    for (const OneShot& shot : m_OneShots) voices.Stop(shot.id);
    m_OneShots.clear();
}

bool AudioSource::IsPlaying() const {
    if (!m_System) return false;
    if (m_Starting) return !m_StartingPaused;
    const VoiceBank& voices = m_System->Voices();
    if (m_Main && voices.IsPlaying(m_Main)) return true;
    return std::any_of(m_OneShots.begin(), m_OneShots.end(),
                       [&](const OneShot& shot) { return voices.IsActive(shot.id); });
}

bool AudioSource::IsPaused() const {
    if (m_Starting) return m_StartingPaused;
    return m_System && m_Main && m_System->Voices().IsActive(m_Main) && !m_System->Voices().IsPlaying(m_Main);
}

int AudioSource::ActiveOneShots() const {
    if (!m_System) return 0;
    return static_cast<int>(std::count_if(m_OneShots.begin(), m_OneShots.end(),
                                          [&](const OneShot& shot) { return m_System->Voices().IsActive(shot.id); }));
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) { StartOneShot(oneShot, volumeScale, std::nullopt); }

void AudioSource::PlayOneShotAt(AudioClip* oneShot, Vector3 at, float volumeScale) {
    StartOneShot(oneShot, volumeScale, at);
}

// The scale, with negatives raised to 0, is stored with the voice because ApplyGain multiplies it
// in again each frame. The source's loop setting is not used, so the shot ends by itself.
void AudioSource::StartOneShot(AudioClip* oneShot, float volumeScale, std::optional<Vector3> at) {
    if (!oneShot) return;
    AudioSystem* system = System();
    if (!m_Registered) {
        system->Register(this);
        m_Registered = true;
    }
    const float scale = std::max(0.0f, volumeScale);
    const float gain = ComputeGain();
    const StereoGain gains = CurrentGains(gain, at ? &*at : nullptr);
    VoiceId id = system->Voices().Start(oneShot->SharedSamples(), gain * scale, pitch, false);
    if (!id) return;
    system->Voices().SetGains(id, gains.left * scale, gains.right * scale);
    m_OneShots.push_back({id, scale, at});
}

// Frames divided by the rate: 22050 frames at 44100 Hz read as 0.5 seconds. SetTime does the
// reverse with the same choice of rate.
float AudioSource::GetTime() const {
    double frames = 0;
    AudioClip* c = clip.Get();
    if (!m_System || !m_Main || !c || !m_System->Voices().GetPosition(m_Main, frames)) return 0;
    // The opening's rate: the clip's own would wait for its worker.
    return static_cast<float>(frames / (m_OnOpening ? m_OpeningRate : c->Frequency()));
}

void AudioSource::SetTime(float seconds) {
    AudioClip* c = clip.Get();
    if (m_System && m_Main && c)
        m_System->Voices().SetPosition(m_Main, static_cast<double>(seconds) * (m_OnOpening ? m_OpeningRate : c->Frequency()));
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

// The system holds a raw pointer to this source, so it has to leave the list. Clearing
// m_Registered lets a later Play register it again.
void AudioSource::OnDisable() {
    Stop();
    if (m_System && m_Registered) m_System->Unregister(this);
    m_Registered = false;
}

// After OnDisable this finds nothing left to do; without it, the voices and the system's pointer
// are still released here.
void AudioSource::OnDestroy() {
    Stop();
    if (m_System && m_Registered) m_System->Unregister(this);
    m_Registered = false;
}

}  // namespace hb
