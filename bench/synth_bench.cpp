// Rendering the default 5-second effect (220,500 frames): one plain sine layer, four
// layers each through a filter whose cut-off moves (its coefficients are designed every
// sample), and four layers through filters whose envelopes are constant (designed once).
// The target for one layer is 500 times real time, that is at most 10 ms per render.
#include <benchmark/benchmark.h>

#include "game/audio/SimpleFXSynth.h"

namespace {

void Report(benchmark::State& state, const hb::SimpleFXSynth& synth) {
    const double frames = hb::SimpleFXSynth::FrameCount(synth.duration);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frames));
    // Seconds of sound per second of work, from the mean time of one render.
    state.counters["realtime_x"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * frames / 44100.0, benchmark::Counter::kIsRate);
}

void BM_RenderOneLayer(benchmark::State& state) {
    hb::SimpleFXSynth synth;
    synth.layers = {hb::SynthLayer{}};
    for (auto _ : state) benchmark::DoNotOptimize(synth.RenderAudio());
    Report(state, synth);
}
BENCHMARK(BM_RenderOneLayer)->Unit(benchmark::kMillisecond);

void FourFilteredLayers(benchmark::State& state, bool moving) {
    hb::SimpleFXSynth synth;
    const hb::FilterType filters[] = {hb::FilterType::Lowpass, hb::FilterType::Highpass, hb::FilterType::Bandpass,
                                      hb::FilterType::Bandstop};
    const hb::OscType shapes[] = {hb::OscType::Saw, hb::OscType::Square, hb::OscType::Triangle, hb::OscType::Sin};
    for (int i = 0; i < 4; ++i) {
        hb::SynthLayer layer;
        layer.oscType = shapes[i];
        layer.oscillatorFrequency = hb::Curve::Constant(110.0f * static_cast<float>(i + 1));
        layer.volumeEnvelope = hb::Curve::Linear({{0, 0.25f}, {1, 0}});
        layer.filterType = filters[i];
        layer.cutoffEnvelope = moving ? hb::Curve::Linear({{0, 200}, {1, 4000}}) : hb::Curve::Constant(1200);
        layer.resonanceEnvelope = hb::Curve::Constant(0.7071f);
        synth.layers.push_back(layer);
    }
    for (auto _ : state) benchmark::DoNotOptimize(synth.RenderAudio());
    Report(state, synth);
}
void BM_RenderFourFilteredLayers(benchmark::State& state) { FourFilteredLayers(state, true); }
void BM_RenderFourConstantFilters(benchmark::State& state) { FourFilteredLayers(state, false); }
BENCHMARK(BM_RenderFourFilteredLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFourConstantFilters)->Unit(benchmark::kMillisecond);

}  // namespace
