// Frames of the checkpoint campaign, headless, on the real content.
//   Levels/CheckpointLevelFrame   one frame of "Level01" while the horse gallops along its
//                                 course: physics, riding, gait animation, monitor, HUD
//                                 layout, follow camera (target < 1 ms)
//   Levels/TunnelFrame40Pieces    one frame of the tunnel run with 40 road pieces, the
//                                 horse running on and pieces recycling (target < 1 ms)
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "bench/BenchDataDirectory.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/content/Content.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics.h"
#include "engine/riding/HorseRider.h"
#include "engine/riding/RiderInput.h"
#include "engine/scene/Engine.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/Preferences.h"
#include "engine/ui/UiSystem.h"
#include "game/levels/PlaySessionManager.h"
#include "game/levels/RoadManager.h"

namespace hb::bench {
namespace {

constexpr float k_Frame = 1.0f / 60.0f;

// An engine with the game's facilities on the real content, its saves in a scratch folder.
struct LevelRun {
    explicit LevelRun(const std::string& scene, int roadPieces = 0) {
        Log::SetConsoleEnabled(false);
        DataDirectory::SetOverride(m_Data.Path());
        RiderInput::Reset();
        auto backend = std::make_unique<ScriptedInputBackend>(&engine);
        script = backend.get();
        InstallInput(engine, std::move(backend));
        InstallPhysics(engine);
        InstallUi(engine);
        InstallAudio(engine, nullptr);
        InstallContent(engine);
        // A horse that never tires of knocks keeps the tunnel run going for the whole count.
        Preferences::SetInt("HealthVar0", 1000000);
        if (roadPieces > 0) {
            // The road lays its pieces when it starts; ask for more before it does.
            engine.Scenes().sceneLoaded.Subscribe([roadPieces](Scene&) {
                if (RoadManager* road = RoadManager::Instance()) road->initialPieces = roadPieces;
            });
        }
        engine.Scenes().LoadSceneImmediately(scene);
        script->Load(nlohmann::json::array({{{"time", 0.1}, {"keyDown", "W"}}}));
        for (int i = 0; i < 120; ++i) engine.Step(k_Frame);
    }
    ~LevelRun() {
        engine.Scenes().UnloadAll();
    }
    // Steers in a wide circle so the horse keeps galloping over the course.
    void Frame(int64_t frame) {
        if (frame % 240 == 0) script->Load(nlohmann::json::array({{{"time", 0}, {"key", "D"}}}));
        engine.Step(k_Frame);
    }

    ScratchFolder m_Data;  // made before the engine, removed after it
    Engine engine;
    ScriptedInputBackend* script = nullptr;
};

void CheckpointLevelFrame(benchmark::State& state) {
    LevelRun run("Level01");
    int64_t frame = 0;
    const HorseRider* rider = HorseRider::Current();
    const Vector3 start = rider ? rider->GetTransform().Position() : Vector3{0};
    double travelled = 0;
    Vector3 last = start;
    for (auto _ : state) {
        run.Frame(frame++);
        if (rider) {
            const Vector3 now = rider->GetTransform().Position();
            travelled += math::Distance(now, last);
            last = now;
        }
    }
    // How far the horse rode during the count: the frames measured were frames of riding.
    state.counters["metres"] = travelled;
}
BENCHMARK(CheckpointLevelFrame)->Name("Levels/CheckpointLevelFrame")->Unit(benchmark::kMicrosecond)->Iterations(3000);

void TunnelFrame40Pieces(benchmark::State& state) {
    LevelRun run("Tunnel", 40);
    int64_t frame = 0;
    const float front = RoadManager::Instance() ? RoadManager::Instance()->posBegin.z : 0;
    for (auto _ : state) run.Frame(frame++);
    state.counters["recycled"] = RoadManager::Instance() ? (RoadManager::Instance()->posBegin.z - front) / RoadManager::k_PieceSpacing : -1;
}
BENCHMARK(TunnelFrame40Pieces)->Name("Levels/TunnelFrame40Pieces")->Unit(benchmark::kMicrosecond)->Iterations(1500);

}  // namespace
}  // namespace hb::bench
