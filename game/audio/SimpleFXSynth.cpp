/*
 * Turns the layers into a clip and gives it to the audio source. Init stores what RenderedClip
 * returns in the source, both when the component is enabled and again at the start of Play.
 * RenderedClip takes the clip from the shared map or renders a new one, at once while authoring
 * and on a worker otherwise. Both ways end in the static Render, which works on nothing but its
 * arguments and so can run off the main thread. FinishRender must come before the layers are used
 * again after a worker render.
 */
#include "game/audio/SimpleFXSynth.h"

#include <cmath>
#include <future>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "game/audio/LoopSeam.h"

namespace hb {

HB_REGISTER(SimpleFXSynth) {
    type.Base<Component>();
    type.Field("fxName", &SimpleFXSynth::fxName);
    type.Field("duration", &SimpleFXSynth::duration);
    type.Field("playOnStart", &SimpleFXSynth::playOnStart);
    type.Field("layers", &SimpleFXSynth::layers);
    type.Field("audio", &SimpleFXSynth::audio);
    type.Method("Play", &SimpleFXSynth::Play);
}

std::map<std::string, std::unique_ptr<AudioClip>>& SimpleFXSynth::clips() {
    // Leaked on purpose: clips are engine objects and must not outlive the object table
    // in the order static destructors happen to run.
    static auto* cache = new std::map<std::string, std::unique_ptr<AudioClip>>();
    return *cache;
}

AudioClip* SimpleFXSynth::CachedClip(const std::string& name) {
    auto it = clips().find(name);
    return it == clips().end() ? nullptr : it->second.get();
}

// Half a second gives 22,050 frames; the cap is reached at about 22,676 seconds, and infinity
// lands on it too.
int SimpleFXSynth::FrameCount(float seconds) noexcept {
    const float frames = std::floor(seconds * static_cast<float>(k_SampleRate));
    // Negative and NaN durations render nothing; the cap keeps the cast defined.
    if (!(frames > 0)) return 0;
    if (frames >= 1.0e9f) return 1000000000;
    return static_cast<int>(frames);
}

AudioClip* SimpleFXSynth::Clip() const {
    AudioSource* source = audio.Get();
    return source ? source->clip.Get() : nullptr;
}

void SimpleFXSynth::OnCreate() {
    if (Engine::Current().IsAuthoring() && !audio) audio = GetComponent<AudioSource>();
}

void SimpleFXSynth::OnEnable() { Init(); }

void SimpleFXSynth::OnStart() {
    if (!playOnStart) return;
    // The random delay spreads out the starts of synths that begin together.
    RunAfter(2.0f * Random::Value(), [this] { Play(); });
}

void SimpleFXSynth::Play() {
    // Init may start a worker render, so FinishRender follows it: the first Play blocks until that
    // render is done and the layers are back.
    Init();
    FinishRender();
    AudioSource* source = audio.Get();
    if (!source) {
        Log::Warning("[SYNTH] '{}' has no audio source to play '{}' on", Owner().name, fxName);
        return;
    }
    source->Play();
}

void SimpleFXSynth::Init() {
    if (!audio) audio = GetComponent<AudioSource>();
    AudioSource* source = audio.Get();
    if (!source) return;
    source->clip = &RenderedClip();
}

AudioClip& SimpleFXSynth::RenderedClip() {
    const AudioSource* source = audio.Get();
    // A template that was never enabled may have an empty field, so the source is looked up here
    // without storing it.
    if (!source) source = GetComponent<AudioSource>();
    const bool authoring = Engine::Current().IsAuthoring();
    AudioClip* clip = authoring ? nullptr : CachedClip(fxName);
    if (!clip) {
        const bool loop = source && source->loop;
        std::unique_ptr<AudioClip> rendered;
        if (authoring) {
            std::vector<float> data = RenderAudio();
            if (loop) MakeLoopSeamless(data, k_Channels);
            rendered = AudioClip::Create(Owner().name, static_cast<int>(data.size() / k_Channels), k_Channels,
                                         k_SampleRate, false);
            rendered->SetData(data, 0);
        } else {
            // This is the untrimmed length; a loop's block can come out shorter once its seam is
            // made.
            rendered = AudioClip::Create(Owner().name, FrameCount(duration), k_Channels, k_SampleRate, false);
            // Rendering changes the layers, so the worker gets a copy. The closure and
            // m_WorkerLayers share it, which keeps it alive for whichever needs it last.
            auto voices = std::make_shared<std::vector<SynthLayer>>(layers);
            rendered->FillLater(std::async(std::launch::async, [name = fxName, seconds = duration, voices, loop] {
                ClipSamples block;
                block.data = Render(name, seconds, *voices);
                if (loop) MakeLoopSeamless(block.data, k_Channels);
                block.channels = k_Channels;
                block.frequency = k_SampleRate;
                return block;
            }));
            m_WorkerLayers = std::move(voices);
            m_WorkerClip = rendered.get();
        }
        // Taken before the move below, which leaves `rendered` empty.
        clip = rendered.get();
        // Replacing an entry destroys the old clip; sources holding it read empty.
        clips()[fxName] = std::move(rendered);
    }
    return *clip;
}

void SimpleFXSynth::FinishRender() {
    if (!m_WorkerLayers) return;
    // Reading the clip waits for the worker; a clip already gone waited when it went.
    if (AudioClip* clip = m_WorkerClip.Get()) (void)clip->Samples();
    // The worker writes to this vector until its render ends, so the move has to come after the
    // wait.
    layers = std::move(*m_WorkerLayers);
    m_WorkerLayers.reset();
    m_WorkerClip = nullptr;
}

std::vector<float> SimpleFXSynth::RenderAudio() {
    // Without this, the render would miss the state the worker left, and a later FinishRender
    // would overwrite the layers used here.
    FinishRender();
    return Render(fxName, duration, layers);
}

std::vector<float> SimpleFXSynth::Render(const std::string& name, float seconds, std::vector<SynthLayer>& voices) {
    for (size_t i = 0; i < voices.size(); ++i) {
        voices[i].Reset();
        voices[i].SeedNoise(SynthLayer::NoiseSeed(name, i));
    }
    const size_t n = static_cast<size_t>(FrameCount(seconds));
    std::vector<float> data(2 * n);
    for (size_t i = 0; i < n; ++i) {
        float s = 0;
        // A plain sum, not divided by the number of layers: two layers at 0.25 give 0.5 in both
        // channels.
        for (SynthLayer& layer : voices) s = s + layer.Sample(seconds);
        data[2 * i] = s;
        data[2 * i + 1] = s;
    }
    return data;
}

}  // namespace hb
