// Content loading, copying and pooling figures.
//   Content/LoadScene5000x3   a generated scene of 5,000 objects with 3 components each (target <= 100 ms)
//   Content/CopyTemplate30    a copy of a 30-object template prototype (target <= 30 us median)
//   Pool/*Warm                Get and Return on a warm pool; "allocs" counts heap allocations per pair
//                              (target 0), counted by the replaced global operator new (BenchAllocations.cpp).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "bench/BenchAllocations.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Copy.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"
#include "game/core/Poolable.h"

namespace hb::bench {

// Three small components with the usual mix of authored fields.
class BenchMover : public Component {
public:
    float speed = 1;
    Vector3 direction{0, 0, 1};
    bool loop = false;
};
class BenchLabel : public Component {
public:
    std::string text;
    int32_t size = 12;
    Color color = Color::White();
};
class BenchLink : public Component {
public:
    Ref<SceneObject> target;
    Ref<BenchMover> mover;
    std::vector<int32_t> values;
};

}  // namespace hb::bench

namespace hb {
using bench::BenchLabel;
using bench::BenchLink;
using bench::BenchMover;
HB_REGISTER(BenchMover) {
    type.Base<Component>();
    type.Field("speed", &BenchMover::speed);
    type.Field("direction", &BenchMover::direction);
    type.Field("loop", &BenchMover::loop);
}
HB_REGISTER(BenchLabel) {
    type.Base<Component>();
    type.Field("text", &BenchLabel::text);
    type.Field("size", &BenchLabel::size);
    type.Field("color", &BenchLabel::color);
}
HB_REGISTER(BenchLink) {
    type.Base<Component>();
    type.Field("target", &BenchLink::target);
    type.Field("mover", &BenchLink::mover);
    type.Field("values", &BenchLink::values);
}
}  // namespace hb

namespace {

using hb::Json;

Json Components(int i, const std::string& linkTo) {
    return Json::array({
        {{"type", "BenchMover"}, {"fields", {{"speed", 1.5 + i}, {"direction", {0, 0, 1}}, {"loop", i % 2 == 0}}}},
        {{"type", "BenchLabel"}, {"fields", {{"text", "Label " + std::to_string(i)}, {"size", 10 + i % 5}, {"color", "#ff8800"}}}},
        {{"type", "BenchLink"},
         {"fields", {{"target", {{"ref", linkTo}}}, {"mover", {{"ref", linkTo}}}, {"values", {1, 2, 3}}}}},
    });
}

// 100 roots of 50 objects each (a root and 49 children): 5,000 objects, 15,000 components.
std::string WriteContent() {
    const std::string dir = (std::filesystem::temp_directory_path() / ("hb-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir + "/scenes");
    std::filesystem::create_directories(dir + "/templates");
    std::ofstream(dir + "/scenes.json") << R"({"scenes": ["Big"]})";

    Json objects = Json::array();
    for (int r = 0; r < 100; ++r) {
        const std::string root = "Root" + std::to_string(r);
        Json children = Json::array();
        for (int c = 0; c < 49; ++c)
            children.push_back({{"name", "Child" + std::to_string(c)},
                                {"transform", {{"position", {c, 0, r}}}},
                                {"components", Components(c, root)}});
        objects.push_back({{"name", root}, {"components", Components(r, root + "/Child0")}, {"children", children}});
    }
    std::ofstream(dir + "/scenes/Big.json") << Json{{"objects", objects}}.dump();

    // A 30-object template: a root, 5 limbs of 5 parts, each with a mover and a link into the copy.
    Json limbs = Json::array();
    for (int l = 0; l < 5; ++l) {
        Json parts = Json::array();
        for (int p = 0; p < 4; ++p)
            parts.push_back({{"name", "Part" + std::to_string(p)}, {"components", Json::array({Components(p, "Rig")[0], Components(p, "Rig")[2]})}});
        limbs.push_back({{"name", "Limb" + std::to_string(l)}, {"components", Json::array({Components(l, "Rig")[0]})}, {"children", parts}});
    }
    Json rig = {{"name", "Rig"}, {"components", Components(0, "Rig/Limb0")}, {"children", limbs}};
    // 1 + 5 + 20 = 26 objects; four extra leaves make 30.
    for (int e = 0; e < 4; ++e) rig["children"].push_back({{"name", "Extra" + std::to_string(e)}, {"components", Json::array({Components(e, "Rig")[1]})}});
    std::ofstream(dir + "/templates/Rig.json") << Json{{"object", rig}}.dump();
    return dir;
}

const std::string& ContentDir() {
    static const std::string dir = WriteContent();
    return dir;
}

void LoadScene5000x3(benchmark::State& state) {
    hb::Log::SetConsoleEnabled(false);
    hb::Engine engine;
    hb::InstallContent(engine, ContentDir());
    for (auto _ : state) {
        if (!engine.Scenes().LoadSceneImmediately("Big")) state.SkipWithError("the scene did not load");
    }
    state.counters["objects"] = 5000;
}
BENCHMARK(LoadScene5000x3)->Name("Content/LoadScene5000x3")->Unit(benchmark::kMillisecond)->Iterations(10);

void CopyTemplate30(benchmark::State& state) {
    hb::Engine engine;
    hb::ContentLibrary& library = hb::InstallContent(engine, ContentDir());
    engine.Scenes().RegisterScene("Empty", [](hb::Scene&) {});
    engine.Scenes().LoadSceneImmediately("Empty");
    hb::SceneObject& rig = library.LoadTemplate("templates/Rig.json");
    int copies = 0;
    for (auto _ : state) {
        hb::SceneObject& copy = hb::CopyOf(rig);
        benchmark::DoNotOptimize(&copy);
        if (++copies == 256) {
            state.PauseTiming();
            engine.Scenes().LoadSceneImmediately("Empty");
            engine.Step(0.02f);
            copies = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(CopyTemplate30)->Name("Content/CopyTemplate30")->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

struct Item {
    int serial = 0;
};

void PlainPoolWarm(benchmark::State& state) {
    static Item items[64];
    int made = 0;
    hb::Pool<Item*> pool([&] { return &items[made++ % 64]; }, 8);
    uint64_t allocations = 0;
    for (auto _ : state) {
        hb::bench::StartCountingAllocations();
        Item* item = pool.Get();
        pool.Return(item);
        allocations += hb::bench::StopCountingAllocations();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PlainPoolWarm)->Name("Pool/PlainWarm");

void PoolManagerWarm(benchmark::State& state) {
    hb::Engine engine;
    engine.Scenes().RegisterScene("Pools", [](hb::Scene& scene) { scene.CreateObject("Pools").AddComponent<hb::PoolManager>(); });
    engine.Scenes().LoadSceneImmediately("Pools");
    hb::SceneObject& arrow = engine.CreateObject("Arrow");
    arrow.AddComponent<hb::bench::BenchMover>();
    arrow.AddComponent<hb::Poolable>().initialPoolCapacity = 4;
    // Warm: the pool exists, its copies have been out and back, and two full rounds with a
    // frame after each have grown the engine's own lists to what one round needs.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 1024; ++i) hb::Poolable::TryPool(hb::Poolable::TryGetPoolable(arrow));
        engine.Step(0.02f);
    }
    uint64_t allocations = 0;
    int pairs = 0;
    for (auto _ : state) {
        hb::bench::StartCountingAllocations();
        hb::SceneObject& copy = hb::Poolable::TryGetPoolable(arrow);
        hb::Poolable::TryPool(copy);
        allocations += hb::bench::StopCountingAllocations();
        if (++pairs == 1024) {
            // Frames close the holes that switching leaves in the engine's list of enabled components.
            state.PauseTiming();
            engine.Step(0.02f);
            pairs = 0;
            state.ResumeTiming();
        }
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PoolManagerWarm)->Name("Pool/PoolManagerWarm");

}  // namespace
