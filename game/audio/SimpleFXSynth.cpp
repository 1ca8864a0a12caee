#include "game/audio/SimpleFXSynth.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "game/audio/LoopSeam.h"

namespace hb {

namespace {

// Phases and clocks back to 0, each layer's noise from the effect's name.
void BeginRender(const std::string& name, float seconds, std::vector<SynthLayer>& voices) {
    for (size_t i = 0; i < voices.size(); ++i) {
        voices[i].Reset();
        voices[i].SeedNoise(SynthLayer::NoiseSeed(name, i));
        voices[i].StartStereo(seconds);
    }
}

// The render's next `frames` frames, interleaved stereo, into `out`.
void RenderFrames(float seconds, std::vector<SynthLayer>& voices, float* out, size_t frames) {
    for (size_t i = 0; i < frames; ++i) {
        float left = 0, right = 0;
        for (SynthLayer& layer : voices) layer.AddStereo(seconds, left, right);
        out[2 * i] = left;
        out[2 * i + 1] = right;
    }
}

}  // namespace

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

AudioClip& SimpleFXSynth::RenderedClip() { return CachedOrRendered(true); }

void SimpleFXSynth::Prepare() { (void)CachedOrRendered(false); }

AudioClip& SimpleFXSynth::CachedOrRendered(bool withOpening) {
    const AudioSource* source = audio.Get();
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
            const int frames = FrameCount(duration);
            rendered = AudioClip::Create(Owner().name, frames, k_Channels, k_SampleRate, false);
            auto voices = std::make_shared<std::vector<SynthLayer>>(layers);
            BeginRender(fxName, duration, *voices);
            std::vector<float> data(static_cast<size_t>(frames) * k_Channels);
            // A loop's first second is rendered here, so music can start with its scene
            // while the worker renders on from where this left off.
            const size_t head = loop && withOpening ? static_cast<size_t>(std::min(frames, k_HeadFrames)) : 0;
            std::shared_ptr<ClipSamples> opening;
            if (head > 0) {
                RenderFrames(duration, *voices, data.data(), head);
                opening = std::make_shared<ClipSamples>();
                opening->data.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(head * k_Channels));
                opening->channels = k_Channels;
                opening->frequency = k_SampleRate;
            }
            auto work = [seconds = duration, voices, loop, head, frames, data = std::move(data)]() mutable {
                RenderFrames(seconds, *voices, data.data() + head * k_Channels, static_cast<size_t>(frames) - head);
                ClipSamples block;
                block.data = std::move(data);
                if (loop) MakeLoopSeamless(block.data, k_Channels);
                block.channels = k_Channels;
                block.frequency = k_SampleRate;
                return block;
            };
            // The seam's fold rewrites only the crossfade at the start: from there on the
            // opening is the whole clip.
            rendered->FillLater(std::async(std::launch::async, std::move(work)), std::move(opening),
                                k_LoopCrossfadeFrames);
            m_WorkerLayers = std::move(voices);
            m_WorkerClip = rendered.get();
        }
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
    BeginRender(name, seconds, voices);
    const size_t n = static_cast<size_t>(FrameCount(seconds));
    std::vector<float> data(2 * n);
    RenderFrames(seconds, voices, data.data(), n);
    return data;
}

}  // namespace hb
