// One engine frame over many active components whose per-frame step does nothing: the
// cost of the frame loop's own bookkeeping.
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

namespace {

class Idle : public hb::Component {
protected:
    void OnFrame() override {}
};

void BM_FrameOverIdleComponents(benchmark::State& state) {
    hb::Log::SetConsoleEnabled(false);
    hb::Engine engine;
    engine.Scenes().RegisterScene("Bench", [](hb::Scene&) {});
    engine.Scenes().LoadSceneImmediately("Bench");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine.CreateObject("idle").AddComponent<Idle>();
    engine.Step(0.016f);
    // A 60 Hz frame: most frames also run one fixed physics step over every component.
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOverIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
