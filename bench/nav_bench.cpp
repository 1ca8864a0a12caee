// Navigation against bare DetourCrowd: 300 agents with avoidance crossing a 100 x 100 m
// mesh in two opposing streams. The bare crowd runs on the same mesh with the same agent
// parameters, avoidance settings and query filter, so the difference is the facility's
// own work: settings sync, the planner, and writing positions and headings to Transforms.
// The last benchmark times the frame in which a wall-like obstacle is added across every
// path: tile rebuilds plus the replanning of all 300 agents.
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/detail/NavWorldImpl.h"
#include "engine/physics/BoxShape.h"
#include "engine/scene/Engine.h"

namespace {

constexpr int k_Agents = 300;
constexpr float k_Frame = 1.0f / 60.0f;
constexpr int k_WarmFrames = 120;

hb::Vector3 Start(int i) {
    const int side = i % 2, n = i / 2;
    const float x = side == 0 ? -44.0f + static_cast<float>(n % 10) * 1.5f : 44.0f - static_cast<float>(n % 10) * 1.5f;
    return {x, 0, -22.0f + static_cast<float>(n / 10) * 3.0f};
}
hb::Vector3 Goal(int i) {
    const hb::Vector3 s = Start(i);
    return {-s.x, 0, s.z};
}

struct NavScene {
    hb::Engine engine;
    std::vector<hb::PathAgent*> agents;
    hb::NavMeshObstacle* wall = nullptr;

    explicit NavScene(int iterationsPerUpdate, hb::NavAvoidance avoidance = hb::NavAvoidance::Medium) {
        hb::Log::SetLevel(hb::LogLevel::Warning);
        hb::InstallNavigation(engine);
        engine.Scenes().RegisterScene("Field", [iterationsPerUpdate](hb::Scene& s) {
            auto& settings = s.CreateObject("Navigation").AddComponent<hb::NavMeshSettings>();
            settings.iterationsPerUpdate = iterationsPerUpdate;
            hb::SceneObject& floor = s.CreateObject("Floor");
            floor.GetTransform().SetPosition({0, -0.25f, 0});
            floor.AddComponent<hb::BoxShape>().size = {100, 0.5f, 100};
            floor.AddComponent<hb::NavMeshSource>();
            for (int r = 0; r < 8; ++r) {
                hb::SceneObject& rock = s.CreateObject("Rock" + std::to_string(r));
                rock.GetTransform().SetPosition({-21.0f + 6.0f * static_cast<float>(r), 1, (r % 2 ? 12.0f : -12.0f)});
                rock.AddComponent<hb::BoxShape>().size = {3, 2, 3};
                rock.AddComponent<hb::NavMeshSource>();
            }
        });
        engine.Scenes().LoadSceneImmediately("Field");
        for (int i = 0; i < k_Agents; ++i) {
            hb::SceneObject& o = engine.CreateObject("Agent" + std::to_string(i));
            o.GetTransform().SetPosition(Start(i));
            auto& agent = o.AddComponent<hb::PathAgent>();
            agent.avoidanceQuality = avoidance;
            agents.push_back(&agent);
        }
        hb::SceneObject& w = engine.CreateObject("Wall");
        w.GetTransform().SetPosition({0, 1, 0});
        wall = &w.AddComponent<hb::NavMeshObstacle>();
        wall->size = {2, 2, 60};
        wall->SetEnabled(false);
        engine.Step(k_Frame);
        for (int i = 0; i < k_Agents; ++i) agents[static_cast<size_t>(i)]->SetDestination(Goal(i));
    }
    hb::NavMeshWorld& World() { return hb::NavMesh::World(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World().Step(k_Frame);
    }
};

// A bare DetourCrowd on the scene's mesh with the same agents, parameters, avoidance
// settings and filter, sent to the same goals.
struct BareCrowd {
    dtCrowd* crowd = dtAllocCrowd();
    explicit BareCrowd(NavScene& scene) {
        dtCrowd& model = *scene.World().Internals().crowd;
        crowd->init(k_Agents, 1.0f, scene.World().Internals().data->mesh.get());
        for (int q = 0; q < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++q)
            crowd->setObstacleAvoidanceParams(q, model.getObstacleAvoidanceParams(q));
        *crowd->getEditableFilter(0) = *model.getFilter(0);
        for (int i = 0; i < k_Agents; ++i) {
            const hb::Vector3 start = Start(i), goal = Goal(i);
            const int index = crowd->addAgent(&start.x, &model.getAgent(i)->params);
            dtPolyRef ref = 0;
            float nearest[3];
            const float extents[3] = {1, 2, 1};
            crowd->getNavMeshQuery()->findNearestPoly(&goal.x, extents, crowd->getFilter(0), &ref, nearest);
            crowd->requestMoveTarget(index, ref, nearest);
        }
        for (int i = 0; i < k_WarmFrames; ++i) crowd->update(k_Frame, nullptr);
    }
    ~BareCrowd() { dtFreeCrowd(crowd); }
    BareCrowd(const BareCrowd&) = delete;
    BareCrowd& operator=(const BareCrowd&) = delete;
};

// The facility's step and the bare crowd's update in turn, frame by frame, so that the
// machine's load falls on both alike; "ratio" is the facility's time over the bare
// crowd's. Argument: the agents' avoidance quality (1 Low, 2 Medium, 3 Good, 4 High).
void BM_NavCrowdStep_FacilityOverBare(benchmark::State& state) {
    NavScene scene(4096, static_cast<hb::NavAvoidance>(state.range(0)));
    scene.Frames(k_WarmFrames);
    BareCrowd bare(scene);
    using Clock = std::chrono::steady_clock;
    Clock::duration facility{}, detour{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.World().Step(k_Frame);
        const auto t1 = Clock::now();
        bare.crowd->update(k_Frame, nullptr);
        facility += t1 - t0;
        detour += Clock::now() - t1;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["facility_ms"] = std::chrono::duration<double, std::milli>(facility).count() / frames;
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(detour).count() / frames;
    state.counters["ratio"] = std::chrono::duration<double>(facility).count() / std::chrono::duration<double>(detour).count();
}
BENCHMARK(BM_NavCrowdStep_FacilityOverBare)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(5);

// Argument: the planner's search iterations per frame (4096 is the default; the large
// budget replans every agent inside the timed frame).
void BM_NavObstacleAddedFrame(benchmark::State& state) {
    NavScene scene(static_cast<int>(state.range(0)));
    scene.Frames(k_WarmFrames);
    double pendingAfter = 0;
    for (auto _ : state) {
        scene.wall->SetEnabled(true);
        scene.World().Step(k_Frame);
        state.PauseTiming();
        int pending = 0;
        for (auto* a : scene.agents) pending += a->PathPending() ? 1 : 0;
        pendingAfter += pending;
        scene.wall->SetEnabled(false);
        for (int i = 0; i < 60 || !scene.World().IsUpToDate(); ++i) scene.World().Step(k_Frame);
        state.ResumeTiming();
    }
    state.counters["stillPending"] = pendingAfter / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavObstacleAddedFrame)->Arg(4096)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

// The same frame without the crowd's own update: the obstacle request, the tile rebuilds
// and the replanning alone. "stillPending": agents whose new path waits for a later frame.
void BM_NavObstacleAddedRebuildAndReplan(benchmark::State& state) {
    NavScene scene(static_cast<int>(state.range(0)));
    scene.Frames(k_WarmFrames);
    auto& m = scene.World().Internals();
    double pendingAfter = 0;
    for (auto _ : state) {
        scene.wall->SetEnabled(true);
        m.SubmitObstacleRequests();
        m.UpdateTiles(k_Frame);
        m.planner.Update(m.settings.iterationsPerUpdate, m);
        state.PauseTiming();
        for (auto* a : scene.agents) pendingAfter += a->PathPending() ? 1 : 0;
        scene.wall->SetEnabled(false);
        for (int i = 0; i < 60 || !scene.World().IsUpToDate(); ++i) scene.World().Step(k_Frame);
        state.ResumeTiming();
    }
    state.counters["stillPending"] = pendingAfter / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavObstacleAddedRebuildAndReplan)->Arg(4096)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

}  // namespace
