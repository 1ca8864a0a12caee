// The physics step of a battle on its own: 60 trigger spheres standing as tower ranges,
// 300 kinematic bodies walking circles through them (each with one solid sphere at its
// middle, away from the body's origin), and 500 weightless dynamic spheres flying across
// the field like missiles. Most pairs are a trigger and a solid sphere.
//   Physics/TowerRanges300x60x500  one world step with every notice delivered; "allocs"
//                                  counts heap allocations per step once warm (target 0)
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/BenchAllocations.h"
#include "bench/BenchNoticeCounter.h"
#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereShape.h"
#include "engine/scene/Engine.h"

namespace {

constexpr int k_Walkers = 300;
constexpr int k_Ranges = 60;
constexpr int k_Flyers = 500;
constexpr float k_Step = 0.02f;
constexpr float k_Tau = 6.2831853f;

using Counter = hb::bench::NoticeCounter;

struct RangeField {
    hb::Engine engine;
    hb::PhysicsWorld* world = nullptr;
    std::vector<hb::Transform*> walkers;
    std::vector<hb::PhysicsBody*> flyers;
    int step = 0;

    RangeField() {
        engine.Scenes().RegisterScene("Bench", [](hb::Scene&) {});
        engine.Scenes().LoadSceneImmediately("Bench");
        for (int i = 0; i < k_Ranges; ++i) {
            auto& tower = engine.CreateObject("Range");
            const float angle = static_cast<float>(i) * k_Tau / 30.0f;
            const float ring = i < 30 ? 9.5f : 21.0f;
            tower.GetTransform().SetPosition({std::cos(angle) * ring, 1, std::sin(angle) * ring});
            auto& range = tower.AddComponent<hb::SphereShape>();
            range.SetRadius(4.0f + static_cast<float>(i % 3));
            range.SetTrigger(true);
            tower.AddComponent<Counter>();
        }
        for (int i = 0; i < k_Walkers; ++i) {
            auto& walker = engine.CreateObject("Walker");
            walker.AddComponent<hb::PhysicsBody>().isKinematic = true;
            walker.AddComponent<Counter>();
            auto& middle = engine.CreateObject("Middle", &walker);
            middle.GetTransform().SetLocalPosition({0, 0.5f, 0});
            middle.AddComponent<hb::SphereShape>().SetRadius(0.4f);
            walkers.push_back(&walker.GetTransform());
        }
        for (int i = 0; i < k_Flyers; ++i) {
            auto& flyer = engine.CreateObject("Flyer");
            flyer.AddComponent<hb::SphereShape>().SetRadius(0.2f);
            auto& body = flyer.AddComponent<hb::PhysicsBody>();
            body.mass = 0.5f;
            body.useGravity = false;
            flyer.AddComponent<Counter>();
            flyers.push_back(&body);
        }
        world = &hb::Physics::World();
        for (int i = 0; i < 200; ++i) Step();
    }
    // Walkers follow circles round the middle; a flyer that left the field starts again
    // from a ring outside it towards a point near the middle.
    void Step() {
        const float t = static_cast<float>(step) * k_Step;
        for (size_t i = 0; i < walkers.size(); ++i) {
            const float ring = 6.0f + static_cast<float>(i % 20);
            const float angle = t * 1.5f / ring + static_cast<float>(i) * 0.37f;
            walkers[i]->SetPositionAndRotation({std::cos(angle) * ring, 0, std::sin(angle) * ring},
                                               hb::Quaternion(hb::Vector3(0, -angle, 0)));
        }
        for (size_t i = 0; i < flyers.size(); ++i) {
            hb::Transform& at = flyers[i]->GetTransform();
            if (step % 200 != static_cast<int>(i % 200) && hb::math::Magnitude(at.Position()) < 40) continue;
            const float angle = static_cast<float>(i * 7 + static_cast<size_t>(step)) * k_Tau / k_Flyers;
            const hb::Vector3 from{std::cos(angle) * 38, 2 + static_cast<float>(i % 3), std::sin(angle) * 38};
            const hb::Vector3 to{std::sin(angle * 3) * 8, 0.5f, std::cos(angle * 5) * 8};
            at.SetPosition(from);
            flyers[i]->SetVelocity(hb::math::Normalized(to - from) * 12.0f);
        }
        world->Step(k_Step);
        ++step;
    }
};

void TowerRanges(benchmark::State& state) {
    hb::Log::SetConsoleEnabled(false);
    {
        RangeField field;
        uint64_t allocations = 0;
        for (auto _ : state) {
            hb::bench::StartCountingAllocations();
            field.Step();
            allocations += hb::bench::StopCountingAllocations();
        }
        int notices = 0;
        for (Counter* c : field.engine.FindComponents<Counter>()) notices += c->notices;
        state.counters["notices"] = notices;
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    }
    hb::Log::SetConsoleEnabled(true);
}
BENCHMARK(TowerRanges)->Name("Physics/TowerRanges300x60x500")->Unit(benchmark::kMicrosecond)->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
