// One evaluation of the real valley intro of "OpenWorld" (sixteen tracks: fade, titles,
// fly-over, slow motion, sunrise, music snapshot, input, greeter, rider placement) at a
// moment where most clips blend. Target: <= 20 us per evaluation.
//   Cutscene/EvaluateValleyIntro
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/Content.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "bench/BenchScenes.h"
#include "engine/scene/Time.h"
#include "engine/timeline/TimelineDirector.h"

namespace hb::bench {
namespace {

void EvaluateValleyIntro(benchmark::State& state) {
    Engine engine;
    if (!OpenContentScene(engine, "OpenWorld", state)) return;
    SceneObject* intro = engine.Scenes().ActiveScene()->Find("Cutscenes/Intro");
    TimelineDirector* director = intro ? intro->GetComponent<TimelineDirector>() : nullptr;
    if (!director) {
        state.SkipWithError("no intro");
        return;
    }
    for (int i = 0; i < 30 && !director->IsPlaying(); ++i) engine.Step(1.0f / 60);
    director->SetTime(3.5);
    engine.Step(1.0f / 60);
    director->Pause();
    if (director->State() != TimelineState::Paused) {
        state.SkipWithError("the intro did not start");
        return;
    }
    for (auto _ : state) director->Evaluate();
    Time::SetTimeScale(1);
}
BENCHMARK(EvaluateValleyIntro)->Name("Cutscene/EvaluateValleyIntro")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hb::bench
