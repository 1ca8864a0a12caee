// A battle frame with towers on the meadow of "Battle01": 300 enemies walking the node
// graph in a loop (made too tough to die, so the field stays full), 60 towers of every
// kind firing at them, and 500 projectiles in flight (homing missiles topped up every
// frame as they hit).
//   Towers/Frame300x60x500  one engine step (target <= 4 ms median on one core); "allocs"
//                           counts heap allocations per frame once the pools are warm
//                           (target 0); "warmup" is the frames the pools took to settle
//   Battle/FrameWithHud300x60x500  the same field in the app's whole frame: the HUD, the
//                           input controller and the camera rig, with a player moving
//                           the pointer over the grid and panning (target <= 4 ms)
//   Battle/FrameWithHudCanvasesOff300x60x500  the same with the HUD's canvases off
//   Towers/PlaceOnPath      the frame in which a tower is put on the path (the mesh tiles
//                           under it rebuilt, every agent's path planned again), and the
//                           frame in which it is sold again
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "bench/BenchAllocations.h"
#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/Content.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/Copy.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/agents/Agent.h"
#include "game/battle/agents/AgentConfiguration.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/projectiles/LinearProjectile.h"
#include "game/battle/nodes/Node.h"
#include "game/battle/nodes/NodeSelector.h"
#include "game/battle/towers/Tower.h"
#include "game/battle/towers/TowerLibrary.h"
#include "game/battle/waves/Wave.h"
#include "bench/BenchScenes.h"
#include "tests/support/MeadowHerd.h"
#include "game/battle/waves/WaveManager.h"
#include "game/core/PoolManager.h"
#include "game/core/Poolable.h"

namespace {

constexpr int k_Agents = 300;
constexpr int k_Towers = 60;
constexpr int k_Projectiles = 500;
constexpr float k_Frame = 0.02f;


struct TowerField {
    hb::Engine engine;
    hb::LevelManager* level = nullptr;
    std::vector<hb::Agent*> agents;
    std::vector<hb::HomingLinearProjectile*> missiles;
    const hb::SceneObject* missileTemplate = nullptr;
    size_t nextTarget = 0;
    size_t nextLaunch = 0;

    // `player` (with the UI system) makes the whole frame of the app: the HUD's layout and
    // events, the input controller and the camera rig read what it does.
    explicit TowerField(std::unique_ptr<hb::InputBackend> player = nullptr) {
        if (player) {
            hb::InstallInput(engine, std::move(player));
            hb::InstallUi(engine);
        }
        hb::InstallNavigation(engine);
        hb::InstallPhysics(engine);
        hb::ContentLibrary& content = hb::InstallContent(engine);
        engine.Scenes().LoadSceneImmediately("Battle01");
        level = hb::LevelManager::instance();
        hb::HerdTheMeadow(engine, k_Agents, 0.05f, hb::OtherWaves::Drop);
        // Towers in two rings round the middle of the field, off the routes' nodes.
        const hb::TowerLibrary& library = *level->towerLibrary;
        const char* offer[] = {"Cannon", "Laser", "Missile", "SlowField", "Income", "Laser"};
        for (int i = 0; i < k_Towers; ++i) {
            hb::Tower& tower = hb::CopyOf(*library[offer[i % 6]]);
            const float angle = static_cast<float>(i) * 6.2831853f / 30.0f;
            const float radius = i < 30 ? 9.5f : 21.0f;
            tower.GetTransform().SetPosition({std::cos(angle) * radius, 0, std::sin(angle) * radius});
            tower.Initialize(nullptr, {0, 0});
            tower.UpgradeTowerToLevel(i % 3);
        }
        level->BuildingCompleted();
        for (int i = 0; i < 1200; ++i) {
            engine.Step(k_Frame);
            Toughen();
        }
        for (hb::Agent* a : engine.FindComponents<hb::Agent>())
            if (a->IsActiveAndEnabled()) agents.push_back(a);
        missileTemplate = &content.LoadTemplate("templates/battle/projectiles/Missile1.json");
    }
    void Toughen() {
        for (hb::Agent* a : engine.FindComponents<hb::Agent>())
            if (a->IsActiveAndEnabled() && a->configuration.maxHealth < 1e8f) {
                a->configuration.SetMaxHealth(1e9f);
                a->configuration.SetHealth(1e9f);
            }
    }
    // Missiles that hit went back to their pool; as many new ones leave the middle.
    void TopUpMissiles() {
        std::erase_if(missiles, [](hb::HomingLinearProjectile* m) { return !m->Owner().ActiveInHierarchy() || !m->isFired(); });
        while (missiles.size() < k_Projectiles && !agents.empty()) {
            auto* m = hb::Poolable::TryGetPoolable<hb::HomingLinearProjectile>(*missileTemplate);
            hb::Agent* target = agents[nextTarget++ % agents.size()];
            m->SetHomingTarget(target);
            // Launch points on a wide ring, apart from each other, so missiles meet enemies
            // rather than each other.
            const float angle = static_cast<float>(nextLaunch++ % k_Projectiles) * 6.2831853f / k_Projectiles;
            const float height = 8 + static_cast<float>(nextLaunch % 3) * 2;
            m->FireAtPoint({std::cos(angle) * 40, height, std::sin(angle) * 40}, target->position());
            missiles.push_back(m);
        }
    }
    // Frames with missiles until no pool has grown for k_SettledFrames (longer than any
    // effect lives): the first volley lands at once and its blasts and smoke trails need
    // far more copies than the first frames do. Answers the frames it took.
    int WarmPools() {
        constexpr int k_SettledFrames = 150, k_Limit = 3000;
        missiles.reserve(k_Projectiles * 2);
        hb::PoolManager& pools = *hb::PoolManager::instance();
        int frame = 0;
        for (int settled = 0; settled < k_SettledFrames && frame < k_Limit; ++frame) {
            const size_t before = pools.PooledCount();
            TopUpMissiles();
            engine.Step(k_Frame);
            settled = pools.PooledCount() == before ? settled + 1 : 0;
        }
        // The blasts in flight follow the hit rate, which wanders as the herd moves: room
        // for half as many again keeps a rare peak from making copies in a measured frame.
        pools.ForEachPool([](hb::PoolManager::TemplatePool& pool) { pool.Grow(static_cast<int>(pool.AllItems().size() / 2)); });
        return frame;
    }
    // One frame as it is measured (the missiles topped up first, outside the count);
    // answers the heap allocations the frame made.
    uint64_t MeasuredFrame() {
        TopUpMissiles();
        hb::bench::StartCountingAllocations();
        engine.Step(k_Frame);
        return hb::bench::StopCountingAllocations();
    }
    ~TowerField() { engine.Scenes().UnloadAll(); }
};

void TowerFrame(benchmark::State& state) {
    hb::Log::SetConsoleEnabled(false);
    {
        TowerField field;
        const int warmFrames = field.WarmPools();
        uint64_t allocations = 0;
        size_t inFlight = 0;
        for (auto _ : state) {
            allocations += field.MeasuredFrame();
            inFlight += field.missiles.size();
        }
        state.counters["agents"] = static_cast<double>(field.agents.size());
        state.counters["warmup"] = warmFrames;
        state.counters["projectiles"] = benchmark::Counter(static_cast<double>(inFlight), benchmark::Counter::kAvgIterations);
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    }
    hb::Log::SetConsoleEnabled(true);
}
BENCHMARK(TowerFrame)->Name("Towers/Frame300x60x500")->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(3)->ReportAggregatesOnly(true);

// A player with a mouse, in rounds of 6 s: the pointer circles over the grid all the
// time; the wheel zooms in (a camera zoomed right out has no room to pan), an arrow key
// is held for a second each way so the camera pans there and back, and the wheel zooms
// out again.
class PointerOverGrid final : public hb::InputBackend {
public:
    void Poll(hb::InputState& input) override {
        const float t = static_cast<float>(m_Frame) * k_Frame;
        input.MousePresence(true);
        input.MouseMoved({640 + 300 * std::cos(t * 0.7f), 360 + 180 * std::sin(t * 1.1f)});
        const int phase = m_Frame % 300;
        if (phase < 10) input.MouseWheel({0, 1});
        if (phase >= 290) input.MouseWheel({0, -1});
        if (phase == 20 || phase == 150) input.KeyChanged(phase == 20 ? hb::Key::RightArrow : hb::Key::LeftArrow, true);
        if (phase == 70 || phase == 200) input.KeyChanged(phase == 70 ? hb::Key::RightArrow : hb::Key::LeftArrow, false);
        ++m_Frame;
    }

private:
    int m_Frame = 0;
};

// The whole battle frame with the HUD, the input controller and the camera rig driven by
// PointerOverGrid; with range(0) == 0 the HUD's canvases are switched off, so the
// difference of the two is the HUD's own share.
void FrameWithHud(benchmark::State& state) {
    hb::Log::SetConsoleEnabled(false);
    {
        TowerField field(std::make_unique<PointerOverGrid>());
        if (state.range(0) == 0)
            for (const char* canvas : {"BattleCanvas", "TowerPanel"})
                if (hb::SceneObject* root = field.engine.Scenes().ActiveScene()->Find(canvas)) root->SetActive(false);
        field.WarmPools();
        uint64_t allocations = 0;
        for (auto _ : state) allocations += field.MeasuredFrame();
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    }
    hb::Log::SetConsoleEnabled(true);
}
BENCHMARK(FrameWithHud)->Name("Battle/FrameWithHud300x60x500")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(150)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(FrameWithHud)->Name("Battle/FrameWithHudCanvasesOff300x60x500")->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(150)->Repetitions(3)->ReportAggregatesOnly(true);

void PlaceOnPath(benchmark::State& state) {
    hb::Log::SetConsoleEnabled(false);
    {
        TowerField field;
        const hb::TowerLibrary& library = *field.level->towerLibrary;
        const hb::Tower& laser = *library["Laser"];
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            hb::Tower& tower = hb::CopyOf(laser);
            tower.GetTransform().SetPosition({-2, 0, -16});  // on the yard's way to the stable
            tower.Initialize(nullptr, {0, 0});
            field.engine.Step(k_Frame);
            tower.Sell();
            field.engine.Step(k_Frame);
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 2);
        }
    }
    hb::Log::SetConsoleEnabled(true);
}
BENCHMARK(PlaceOnPath)->Name("Towers/PlaceOnPath")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
