#pragma once
// A sound effect rendered, not stored: a stack of synthesiser layers summed into a stereo
// 44,100 Hz clip, cached process-wide under the effect's name and played through the
// audio source on the same scene object.
//
// In play mode an effect name is rendered once, by the first synth with that name to be
// enabled; every later synth of that name plays that clip, whatever its own layers say.
// That render runs on a worker thread from a copy of the layers, so scenes full of effects
// start at once; the clip waits for it the first time anything reads or plays it. While
// authoring (Engine::IsAuthoring) every Init renders again, on the spot, and replaces the
// entry, so edits are heard at once.
//
// A clip rendered for a looping source is made seamless (LoopSeam.h), and its first second
// is rendered at once, on the spot: the clip's opening (AudioClip::FillLater), which a
// source plays while the worker renders the rest, so a scene's music sounds from its
// first frame however far frames run ahead of the worker. Prepare renders a loop that is
// wanted later without that cost on the spot.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Component.h"
#include "game/audio/SynthLayer.h"

namespace hb {

class SimpleFXSynth : public Component {
public:
    static constexpr int k_SampleRate = 44100;
    static constexpr int k_Channels = 2;
    static constexpr int k_HeadFrames = k_SampleRate;  // a looping clip's opening

    std::string fxName;
    float duration = 5;  // seconds
    bool playOnStart = true;
    std::vector<SynthLayer> layers;
    Ref<AudioSource> audio;

    // Renders if needed (Init), then starts playback on `audio`.
    void Play();

    // The clip `audio` holds after Init; null without an audio source.
    [[nodiscard]] AudioClip* Clip() const;
    // This effect's clip from the cache, rendered into it first when missing (looping as
    // its source does); needs no enabled synth, so fields that name a sound template (a
    // prototype) can play its effect on a source of their own.
    [[nodiscard]] AudioClip& RenderedClip();
    // Starts the render of a clip not in the cache yet, all of it on the worker (no opening
    // of a loop on the spot): for a theme that plays later in the scene.
    void Prepare();
    // Waits for this synth's render on the worker, if one runs, and takes back the state it
    // left in the layers (later renders carry the limiter and filter state over).
    void FinishRender();
    // Frames of a render of `seconds`: floor(seconds × 44100) in float arithmetic.
    [[nodiscard]] static int FrameCount(float seconds) noexcept;
    // The process-wide cache; never cleared.
    [[nodiscard]] static AudioClip* CachedClip(const std::string& name);
    // Renders the effect without touching the cache or any source: interleaved stereo,
    // 2 × FrameCount(duration) values. Used by Init and by the sound exporter.
    [[nodiscard]] std::vector<float> RenderAudio();
    // The same from any layers; noise layers are seeded from `name` and their index.
    [[nodiscard]] static std::vector<float> Render(const std::string& name, float seconds,
                                                   std::vector<SynthLayer>& voices);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    void Init();
    AudioClip& CachedOrRendered(bool withOpening);

    // The worker's copy of the layers as its render left them, and the clip it fills.
    std::shared_ptr<std::vector<SynthLayer>> m_WorkerLayers;
    Ref<AudioClip> m_WorkerClip;

    static std::map<std::string, std::unique_ptr<AudioClip>>& clips();
};

}  // namespace hb
