// The physics facility against bare Bullet: 1,000 dynamic spheres falling through 200
// trigger volumes onto a ground box, stepped 100 times, and 10,000 ray casts into the
// settled world. The bare world holds the same objects with the same filtering flags, so
// the difference is the facility's own work: registrations, Transform sync both ways,
// copying contacts, comparing pairs and delivering notices. Each benchmark runs both in
// turn and prints the engine's time over Bullet's as "ratio".
//   Physics/Step_EngineOverBare      Physics/RayCasts_EngineOverBare (target ratio <= 1.1)
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "bench/BenchNoticeCounter.h"
#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereShape.h"
#include "engine/scene/Engine.h"

namespace {

constexpr int k_Bodies = 1000;
constexpr int k_Triggers = 200;
// Together with k_Step this simulates 100 * 0.02 = 2 s. A free fall of 2 s covers about 19.6 m,
// more than the 15.2 m that the highest spheres, centred at y = 15.5 with radius 0.3, have down to
// the ground's top at y = 0.
constexpr int k_Steps = 100;
constexpr int k_Rays = 10000;
constexpr float k_Step = 0.02f;
constexpr float k_Radius = 0.3f;

// Start positions and rays for both worlds. Each number is computed once here, so the engine and
// bare Bullet get identical input.
struct Layout {
    std::vector<hb::Vector3> bodies;
    std::vector<hb::Vector3> triggers;
    std::vector<std::pair<hb::Vector3, hb::Vector3>> rays;  // origin, direction
    // Bodies form a 10 x 10 x 10 grid: i % 10 picks x, (i / 10) % 10 picks z and i / 100 the
    // layer. Body 345 starts at (0.5, 6.5, -1). The 1.5 m spacing exceeds the 0.6 m diameter, so
    // no two spheres overlap at the start.
    Layout() {
        for (int i = 0; i < k_Bodies; ++i)
            bodies.push_back({(i % 10) * 1.5f - 7.0f, 2.0f + (i / 100) * 1.5f, ((i / 10) % 10) * 1.5f - 7.0f});
        // The fixed seed repeats the same sequence on every run with the same standard library.
        // Triggers and rays draw from this one generator, so changing k_Triggers or the order of
        // the loops also changes the rays.
        std::mt19937 random(1234);
        std::uniform_real_distribution<float> field(-9, 9), height(1, 4), unit(-1, 1);
        for (int i = 0; i < k_Triggers; ++i) triggers.push_back({field(random), height(random), field(random)});
        // Rays start at y = 30 and drift at most 0.3 m sideways per metre of drop on each axis. By
        // y = 0 that is 9 m at most, so they land within 18 m of the centre, inside the ground's
        // 20 m half-width. Directions are not unit length.
        for (int i = 0; i < k_Rays; ++i)
            rays.push_back({{field(random), 30, field(random)}, {unit(random) * 0.3f, -1, unit(random) * 0.3f}});
    }
};

// Built on the first call and shared afterwards. Both benchmarks construct a scene before reading
// the clock, so generating the layout stays out of their timings.
const Layout& TheLayout() {
    static const Layout layout;
    return layout;
}

using Listener = hb::bench::NoticeCounter;

struct EngineScene {
    hb::Engine engine;
    hb::PhysicsWorld* world = nullptr;
    std::vector<Listener*> listeners;
    // Sums over zones and balls alike, since both kinds of object carry a listener.
    [[nodiscard]] int Notices() const {
        int n = 0;
        for (const Listener* l : listeners) n += l->notices;
        return n;
    }
    EngineScene() {
        hb::Log::SetConsoleEnabled(false);
        engine.Scenes().RegisterScene("Bench", [](hb::Scene&) {});
        // The empty scene is loaded before any object is created, so that CreateObject has a scene
        // to put them in.
        engine.Scenes().LoadSceneImmediately("Bench");
        auto& ground = engine.CreateObject("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<hb::BoxShape>().SetSize({40, 1, 40});
        for (hb::Vector3 p : TheLayout().triggers) {
            auto& zone = engine.CreateObject("Zone");
            zone.GetTransform().SetPosition(p);
            auto& box = zone.AddComponent<hb::BoxShape>();
            box.SetSize({2, 2, 2});
            box.SetTrigger(true);
            listeners.push_back(&zone.AddComponent<Listener>());
        }
        for (hb::Vector3 p : TheLayout().bodies) {
            auto& ball = engine.CreateObject("Ball");
            ball.GetTransform().SetPosition(p);
            ball.AddComponent<hb::SphereShape>().SetRadius(k_Radius);
            ball.AddComponent<hb::PhysicsBody>();
            listeners.push_back(&ball.AddComponent<Listener>());
        }
        world = &hb::Physics::World();
    }
};

// Members are destroyed in reverse order, so the world goes before the solver, broadphase,
// dispatcher and configuration it points to. Bullet does not own the shapes or objects either;
// they live here as well.
struct BareScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Bullet takes half extents: 20 x 0.5 x 20 is the engine scene's 40 x 1 x 40 ground, and the
    // zones' 1 is half of their size of 2.
    btBoxShape groundShape{btVector3(20, 0.5f, 20)};
    btBoxShape zoneShape{btVector3(1, 1, 1)};
    btSphereShape ballShape{k_Radius};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BareScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        auto ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(&groundShape);
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(ground.get());
        statics.push_back(std::move(ground));
        for (hb::Vector3 p : TheLayout().triggers) {
            auto zone = std::make_unique<btCollisionObject>();
            zone->setCollisionShape(&zoneShape);
            zone->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            zone->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(zone.get());
            statics.push_back(std::move(zone));
        }
        // Without an inertia the body would default to zero, which Bullet treats as unable to
        // rotate. For mass 1 and radius 0.3 each axis gets 0.4 * 0.09 = 0.036.
        btVector3 inertia;
        ballShape.calculateLocalInertia(1, inertia);
        for (hb::Vector3 p : TheLayout().bodies) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &ballShape, inertia);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            auto body = std::make_unique<btRigidBody>(info);
            // Keeps resting spheres from falling asleep, so they go on costing simulation time up
            // to the last step.
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
    }
    // Objects must leave the world while they still exist: the vectors are declared after the
    // world and so are freed before it.
    ~BareScene() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
};

using Clock = std::chrono::steady_clock;

// Engine and bare figures of one run, side by side: both measured in the same process and
// in turn, so that the machine's load falls on both alike; "ratio" is the engine's time
// over bare Bullet's, the figure the targets name.
void ReportSideBySide(benchmark::State& state, Clock::duration engine, Clock::duration bare, double perIteration,
                      const char* engineName, const char* bareName) {
    // Valid only after the timing loop has ended. Five iterations of 100 steps give 500 runs to
    // divide by. The ratio compares total times, so it is not an average of per-iteration ratios.
    const double runs = static_cast<double>(state.iterations()) * perIteration;
    state.counters[engineName] = std::chrono::duration<double, std::micro>(engine).count() / runs;
    state.counters[bareName] = std::chrono::duration<double, std::micro>(bare).count() / runs;
    state.counters["ratio"] = std::chrono::duration<double>(engine).count() / std::chrono::duration<double>(bare).count();
}

// 100 steps of a fresh engine world, then 100 of a fresh bare one, per iteration.
void BM_Step_EngineOverBare(benchmark::State& state) {
    Clock::duration engine{}, bare{};
    int notices = 0;
    for (auto _ : state) {
        // Building and destroying the scenes falls outside t0 to t2 but inside the library's own
        // iteration time, so read the counters for the comparison, not the reported milliseconds.
        auto scene = std::make_unique<EngineScene>();
        auto bareScene = std::make_unique<BareScene>();
        const auto t0 = Clock::now();
        for (int i = 0; i < k_Steps; ++i) scene->world->Step(k_Step);
        const auto t1 = Clock::now();
        // Zero substeps makes Bullet advance exactly once by the given time, with no accumulator
        // or interpolation.
        for (int i = 0; i < k_Steps; ++i) bareScene->world.stepSimulation(k_Step, 0, k_Step);
        const auto t2 = Clock::now();
        engine += t1 - t0;
        bare += t2 - t1;
        // Overwritten each time, so the counter shows the last iteration's total, read before the
        // scene is destroyed.
        notices = scene->Notices();
    }
    ReportSideBySide(state, engine, bare, k_Steps, "engine_us_per_step", "bare_us_per_step");
    state.counters["notices_per_run"] = notices;
}
BENCHMARK(BM_Step_EngineOverBare)->Name("Physics/Step_EngineOverBare")->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

// The 10,000 rays through the engine world, then through bare Bullet's ClosestRayResultCallback,
// per iteration, into the same settled scene.
void BM_RayCasts_EngineOverBare(benchmark::State& state) {
    EngineScene scene;
    for (int i = 0; i < k_Steps; ++i) scene.world->Step(k_Step);
    BareScene bareScene;
    for (int i = 0; i < k_Steps; ++i) bareScene.world.stepSimulation(k_Step, 0, k_Step);
    Clock::duration engine{}, bare{};
    int hits = 0, bareHits = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const auto& [origin, direction] : TheLayout().rays) {
            hb::RayHit hit;
            hits += scene.world->RayCast(origin, direction, hit) ? 1 : 0;
        }
        const auto t1 = Clock::now();
        for (const auto& [origin, direction] : TheLayout().rays) {
            const btVector3 from(origin.x, origin.y, origin.z);
            // The direction is normalised to make the ray exactly 100 m long. Even the most tilted
            // one then descends about 92 m, well past the ground. This conversion is part of the
            // bare time.
            const btVector3 to = from + btVector3(direction.x, direction.y, direction.z).normalized() * 100.0f;
            // The callback keeps its default filter, so a trigger zone can be the closest hit
            // here.
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            bareScene.world.rayTest(from, to, result);
            bareHits += result.hasHit() ? 1 : 0;
        }
        const auto t2 = Clock::now();
        engine += t1 - t0;
        bare += t2 - t1;
    }
    benchmark::DoNotOptimize(hits);
    benchmark::DoNotOptimize(bareHits);
    ReportSideBySide(state, engine, bare, k_Rays, "engine_us_per_ray", "bare_us_per_ray");
    // Shares run from 0 to 1. Comparing the two shows whether both worlds answered the rays alike,
    // without which the time ratio would mean little.
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * k_Rays);
    state.counters["bare_hit_share"] = static_cast<double>(bareHits) / static_cast<double>(state.iterations() * k_Rays);
}
BENCHMARK(BM_RayCasts_EngineOverBare)->Name("Physics/RayCasts_EngineOverBare")->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace
