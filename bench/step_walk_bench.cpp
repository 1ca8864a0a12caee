// The engine's per-frame step walk against a hand-written loop over the same components,
// 10,000 idle ones scattered over the heap (blocks of other sizes made between them, as a
// loaded scene leaves them). Each iteration times one engine frame and one pass of the
// loop, alternately, so both see the same machine; the counters give both times per frame
// and their ratio (target: at most 1.3).
//   StepWalk/IdleAgainstLoop10k
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

namespace {

class Idle : public hb::Component {
public:
    // Public here so that the hand-written loop can make the same virtual call.
    void OnFrame() override {}
};

constexpr int k_Components = 10000;

void BM_IdleAgainstLoop(benchmark::State& state) {
    hb::Log::SetConsoleEnabled(false);
    hb::Engine engine;
    engine.Scenes().RegisterScene("Bench", [](hb::Scene&) {});
    engine.Scenes().LoadSceneImmediately("Bench");
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> spacer(16, 512);
    std::vector<std::unique_ptr<char[]>> spacers;
    std::vector<Idle*> idle;
    for (int i = 0; i < k_Components; ++i) {
        spacers.push_back(std::make_unique<char[]>(spacer(random)));
        idle.push_back(&engine.CreateObject("idle").AddComponent<Idle>());
    }
    engine.Step(0.016f);  // starts them, and drops the steps Idle does not take
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, loopSeconds = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        engine.Step(1.0f / 60.0f);
        const auto b = Clock::now();
        // Hidden from the optimiser, so every call goes through the component's table as
        // the engine's does, instead of being guessed and inlined.
        void (Idle::*step)() = &Idle::OnFrame;
        benchmark::DoNotOptimize(step);
        for (Idle* c : idle) (c->*step)();
        const auto d = Clock::now();
        engineSeconds += std::chrono::duration<double>(b - a).count();
        loopSeconds += std::chrono::duration<double>(d - b).count();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineSeconds / frames * 1e6;
    state.counters["loop_us"] = loopSeconds / frames * 1e6;
    state.counters["ratio"] = loopSeconds > 0 ? engineSeconds / loopSeconds : 0;
}
BENCHMARK(BM_IdleAgainstLoop)->Name("StepWalk/IdleAgainstLoop10k")->Unit(benchmark::kMicrosecond);

}  // namespace
