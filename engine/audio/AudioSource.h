#pragma once
// Plays clips on its scene object. The main voice follows Play, Pause, UnPause and Stop;
// PlayOneShot starts extra voices that overlap it and each other and end on their own.
// Volume, mute and the output group's gain apply to all of them, once per frame.
//
// A source with a `spatial` share above 0 is placed at its object: heard from the
// listener (SoundListener, else the app's main camera), it is panned between the ears and
// falls off with distance (SpatialGain.h); with the audio system's positional switch off,
// or with no listener, every source plays flat (left equals right). UI and music stay at
// the default 0.
//
// A clip still being made by a worker (a synthesised effect rendering off the main thread)
// does not hold the frame up: Play marks the source as starting, it counts as playing, and
// its main voice starts in the first frame after the clip is ready. A clip that has an
// opening (AudioClip::FillLater) starts at once on it instead, and its voice moves over to
// the whole block once that is there, at the same frame, so nothing is heard of the
// change; if the opening is about to run out first, that frame waits for the worker.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SpatialGain.h"
#include "engine/audio/VoiceBank.h"
#include "engine/base/Component.h"
#include "engine/content/Reflect.h"

namespace hb {

class AudioSystem;

class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    Ref<AudioMixer> outputMixer;  // may be empty: no group gain
    std::string outputGroup;      // a group of `outputMixer`; empty: the mixer's output
    float volume = 1;             // linear, 0..1
    float pitch = 1;              // playback rate
    bool loop = false;
    bool mute = false;
    bool playOnEnable = false;
    float spatial = 0;         // 0 flat .. 1 placed in the world
    float nearDistance = 1;    // metres: full level up to here
    float farDistance = 100;   // metres: no further fall past here
    DistanceFalloff falloff = DistanceFalloff::InverseDistance;

    // Restarts the clip from its beginning (nothing without a clip).
    void Play();
    void Pause();
    void UnPause();
    void Resume() { UnPause(); }
    // Stops the main voice and every one-shot.
    void Stop();
    // True while the main voice plays (not paused) or any one-shot is still sounding.
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPaused() const;
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    // The same heard from the world point `at` rather than the source's object, for as long
    // as it sounds (a hoof striking the ground); as PlayOneShot when the source is flat.
    void PlayOneShotAt(AudioClip* oneShot, Vector3 at, float volumeScale = 1);
    [[nodiscard]] int ActiveOneShots() const;

    // Position of the main voice in seconds (0 when stopped); setting it seeks.
    [[nodiscard]] float GetTime() const;
    void SetTime(float seconds);
    // The linear gain applied at the end of the last frame: volume, mute and group.
    [[nodiscard]] float EffectiveGain() const noexcept { return m_AppliedGain; }
    // The same per ear, after placing the source in the world.
    [[nodiscard]] StereoGain EffectiveGains() const noexcept { return m_AppliedGains; }
    [[nodiscard]] float ComputeGain() const;
    // ComputeGain per ear, heard from `ear` (null: flat).
    [[nodiscard]] StereoGain ComputeGains(const ListenerPose* ear) const;
    [[nodiscard]] SpatialSetting Spatial() const { return {spatial, nearDistance, farDistance, falloff}; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    void ApplyGain(VoiceBank& voices, const ListenerPose* ear);
    // `gain` per ear for a sound at `where` (null: the object), heard from `ear` (null: flat).
    [[nodiscard]] StereoGain Placed(float gain, const ListenerPose* ear, const Vector3* where = nullptr) const;
    // `gain` per ear as the system hears now, for a voice starting between frames.
    [[nodiscard]] StereoGain CurrentGains(float gain, const Vector3* where = nullptr) const;
    void StartOneShot(AudioClip* oneShot, float volumeScale, std::optional<Vector3> at);
    AudioSystem* System() const;

    // `opening`: the clip's opening, played until FollowOpening hands the voice over.
    void StartMain(VoiceBank& voices, std::shared_ptr<const ClipSamples> samples, bool opening);
    void FollowOpening(VoiceBank& voices);

    VoiceId m_Main = 0;
    bool m_Starting = false;        // Play waits for the clip's worker
    bool m_StartingPaused = false;  // paused before it could start
    bool m_OnOpening = false;       // the main voice plays the clip's opening
    int m_OpeningFrames = 0;
    int m_OpeningRate = 44100;
    struct OneShot {
        VoiceId id;
        float scale;
        std::optional<Vector3> at;  // empty: heard at the object
    };
    std::vector<OneShot> m_OneShots;
    float m_AppliedGain = 1;
    StereoGain m_AppliedGains;
    mutable AudioSystem* m_System = nullptr;
    bool m_Registered = false;
};

}  // namespace hb
