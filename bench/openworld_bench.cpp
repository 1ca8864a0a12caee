// A frame of the real "OpenWorld" village with 30 quest characters walking and deciding
// (the four authored villagers and 26 copies spread over the green), on one core, after
// a 5 s warm-up so the characters are on their way. Target: <= 2 ms per frame.
//   OpenWorld/Frame30Characters
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/Content.h"
#include "engine/content/Copy.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "bench/BenchScenes.h"
#include "game/quests/GoalAI.h"

namespace hb::bench {
namespace {

void OpenWorldFrame30Characters(benchmark::State& state) {
    Engine engine;
    if (!OpenContentScene(engine, "OpenWorld", state)) return;
    Scene& scene = *engine.Scenes().ActiveScene();
    SceneObject* villagers = scene.Find("Villagers");
    SceneObject* ada = scene.Find("Villagers/Ada");
    SeededRandom spread(7);
    for (int i = 0; i < 26; ++i) {
        SceneObject& copy = CopyOf(*ada, villagers);
        copy.name = "Villager" + std::to_string(i);
        copy.GetTransform().SetPosition({static_cast<float>(spread.NextDouble() * 24 - 14), 0,
                                         static_cast<float>(spread.NextDouble() * 20 - 12)});
    }
    constexpr float kFrame = 1.0f / 60.0f;
    for (int i = 0; i < 300; ++i) engine.Step(kFrame);
    for (auto _ : state) engine.Step(kFrame);
    state.counters["characters"] = static_cast<double>(engine.FindComponents<GoalAI>().size());
    engine.Scenes().UnloadAll();
    Log::SetConsoleEnabled(true);
}
BENCHMARK(OpenWorldFrame30Characters)->Name("OpenWorld/Frame30Characters")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace hb::bench
