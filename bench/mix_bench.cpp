// The busiest mix a battle makes: the two music decks cross-fading their stereo themes,
// 32 placed one-shots (towers firing, enemies dying, the home base) whose gains follow
// their places 60 times a second, and the master limiter at work on a sum loud enough to
// need it, rendered in the sound card's blocks of 512 frames. `core_share_%` is the share
// of one core the mix takes: render time over the audio time rendered (goal: under 5 %;
// the library prints an inverted rate with an "s" after it: 0.18s reads 0.18 %).
//
//   cmake --build --preset release --target hb_bench && build/release/hb_bench --benchmark_filter=Mix
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/SpatialGain.h"
#include "engine/audio/VoiceBank.h"

namespace {

constexpr int k_Rate = 44100;
constexpr int k_Block = 512;
constexpr int k_Voices = 32;
constexpr double k_Seconds = 10;  // of audio per iteration

// A stereo clip of a busy, loud signal (its values do not change the cost, only whether the
// limiter has work).
std::shared_ptr<const hb::ClipSamples> Clip(float seconds, float level, uint32_t seed) {
    auto clip = std::make_shared<hb::ClipSamples>();
    clip->channels = 2;
    clip->frequency = k_Rate;
    const auto frames = static_cast<size_t>(seconds * k_Rate);
    clip->data.resize(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float noise = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
        const float tone = std::sin(static_cast<float>(i) * 0.05f);
        clip->data[2 * i] = level * (tone + noise);
        clip->data[2 * i + 1] = level * (0.8f * tone - noise);
    }
    return clip;
}

void BM_MixBattle(benchmark::State& state) {
    hb::VoiceBank voices;
    const auto theme = Clip(8, 0.3f, 1), lift = Clip(8, 0.3f, 2);
    std::vector<std::shared_ptr<const hb::ClipSamples>> shots;
    for (int i = 0; i < 8; ++i) shots.push_back(Clip(0.2f + 0.1f * static_cast<float>(i), 0.25f, 10u + i));
    const hb::VoiceId deckA = voices.Start(theme, 0.7f, 1, true), deckB = voices.Start(lift, 0.3f, 1, true);
    std::vector<hb::VoiceId> placed(k_Voices, 0);
    const hb::SpatialSetting setting{1, 2, 60, hb::DistanceFalloff::InverseDistance};
    const hb::ListenerPose camera{{0, 20, -15}, hb::Quaternion{1, 0, 0, 0}};
    std::vector<float> out(2 * k_Block);
    double t = 0;
    int owed = 0;  // frames of the next block already due
    for (auto _ : state) {
        for (double played = 0; played < k_Seconds; played += 1.0 / 60) {
            // A game frame: the gains follow the sources' places, ended one-shots start again.
            t += 1.0 / 60;
            voices.SetGain(deckA, 0.5f + 0.2f * static_cast<float>(std::sin(t)));
            voices.SetGain(deckB, 0.5f - 0.2f * static_cast<float>(std::sin(t)));
            for (int v = 0; v < k_Voices; ++v) {
                if (!voices.IsActive(placed[v])) placed[v] = voices.Start(shots[v % shots.size()], 1, 1, false);
                const float a = static_cast<float>(t) * 0.3f + static_cast<float>(v);
                const hb::Vector3 at{20 * std::cos(a), 0, 20 * std::sin(a)};
                const hb::StereoGain g = hb::SpatialGain(setting, at, camera);
                voices.SetGains(placed[v], g.left, g.right);
            }
            // The device takes whole blocks as the frames' audio comes due.
            owed += k_Rate / 60;
            for (; owed >= k_Block; owed -= k_Block) voices.Render(out.data(), k_Block, k_Rate);
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds of work per hundred seconds of audio.
    state.counters["core_share_%"] = benchmark::Counter(static_cast<double>(state.iterations()) * k_Seconds / 100,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["voices"] = static_cast<double>(voices.ActiveCount());
}
BENCHMARK(BM_MixBattle)->Unit(benchmark::kMillisecond);

}  // namespace
