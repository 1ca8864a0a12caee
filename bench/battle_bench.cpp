// A battle frame on the meadow of "Battle01": 300 enemies (boars, hares and crows from
// their pools) walking the node graph in a loop, since the yard before the stable sends
// them back to the gates; their targets measure velocity, their health bars face the
// camera, node volumes hand them on, a few take a little damage every frame, and the
// level manager pays its income. (Arrivals at a base are left out: each one subscribes
// to the arriving enemy's removal, and a subscription takes one small block.)
//   Battle/Frame300   one engine step (target <= 2 ms median on one core); "allocs" counts
//                     heap allocations per frame once the pools are warm (target 0)
#include <benchmark/benchmark.h>

#include "bench/BenchAllocations.h"
#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/Content.h"
#include "engine/content/ContentLibrary.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "game/battle/agents/Agent.h"
#include "game/battle/agents/AgentConfiguration.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/nodes/Node.h"
#include "game/battle/nodes/NodeSelector.h"
#include "game/battle/waves/Wave.h"
#include "bench/BenchScenes.h"
#include "tests/support/MeadowHerd.h"
#include "game/battle/waves/WaveManager.h"

namespace {

constexpr int k_Agents = 300;
constexpr float k_Frame = 0.02f;


void BattleFrame300(benchmark::State& state) {
    hb::Log::SetConsoleEnabled(false);
    hb::Engine engine;
    hb::InstallNavigation(engine);
    hb::InstallPhysics(engine);
    hb::InstallContent(engine);
    engine.Scenes().LoadSceneImmediately("Battle01");
    hb::LevelManager& level = *hb::LevelManager::instance();
    // One wave of 300, a spawn every 0.05 s; nobody leaves the field.
    hb::HerdTheMeadow(engine, k_Agents, 0.05f, hb::OtherWaves::Drop);
    level.BuildingCompleted();
    for (int i = 0; i < 2000; ++i) engine.Step(k_Frame);  // all spawned, pools and lists warm

    std::vector<hb::Agent*> agents;
    for (hb::Agent* a : engine.FindComponents<hb::Agent>())
        if (a->IsActiveAndEnabled()) agents.push_back(a);
    size_t next = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        hb::bench::StartCountingAllocations();
        for (int i = 0; i < 5; ++i, next = (next + 1) % agents.size())
            agents[next]->TakeDamage(0.01f, agents[next]->position(), nullptr);
        engine.Step(k_Frame);
        allocations += hb::bench::StopCountingAllocations();
    }
    state.counters["agents"] = static_cast<double>(agents.size());
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    engine.Scenes().UnloadAll();
    hb::Log::SetConsoleEnabled(true);
}
BENCHMARK(BattleFrame300)->Name("Battle/Frame300")->Unit(benchmark::kMillisecond)->Iterations(500)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
