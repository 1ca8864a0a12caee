// What a frame costs with the app's systems installed, against the bare frame loop, over a
// scene of 10,000 objects (each with an idle per-frame step, every fourth drawing a box)
// plus a camera, a light and a small menu canvas. Systems keep lists of what is switched
// on, so the installed frame should stay close to the bare one (target: at most 1.5x).
//   Systems/BareFrame10k        the engine alone
//   Systems/InstalledFrame10k   input, physics, UI and audio installed (no GL renderer)
// The UI's own frame step among 40,000 objects none of which is UI (nothing to lay out):
//   Systems/UiFrameAmong/40000
// And the cost of leaving a scene of many roots, which should grow linearly:
//   Scene/Unload/25000, /50000, /100000
// And returning one item to a pool whose other items are all handed out (constant time):
//   Pool/ReturnAndGet/1000, /10000, /100000
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Pool.h"

namespace {

class Idle : public hb::Component {
protected:
    void OnFrame() override {}
};

constexpr int k_Objects = 10000;

void BuildWorld(hb::Engine& engine) {
    for (int i = 0; i < k_Objects; ++i) {
        hb::SceneObject& o = engine.CreateObject("Object" + std::to_string(i));
        o.AddComponent<Idle>();
        if (i % 4 == 0) o.AddComponent<hb::MeshRenderer>();
    }
    engine.CreateObject("Camera").AddComponent<hb::Camera>();
    engine.CreateObject("Sun").AddComponent<hb::Light>();
    hb::SceneObject& canvas = engine.CreateObject("Menu");
    canvas.AddComponent<hb::Canvas>();
    for (int b = 0; b < 6; ++b) {
        hb::SceneObject& button = engine.CreateObject("Button" + std::to_string(b), &canvas);
        auto& r = button.AddComponent<hb::UiRect>();
        r.anchoredPosition = {0, 60.0f * static_cast<float>(b)};
        r.sizeOffset = {200, 48};
        button.AddComponent<hb::Image>();
        button.AddComponent<hb::Button>();
        hb::SceneObject& text = engine.CreateObject("Text", &button);
        text.AddComponent<hb::UiRect>().Stretch();
        text.AddComponent<hb::TextLabel>().text = "Button";
    }
}

void RunFrames(benchmark::State& state, bool installed) {
    hb::Log::SetConsoleEnabled(false);
    hb::Engine engine;
    if (installed) {
        hb::InstallInput(engine, nullptr);
        hb::InstallPhysics(engine);
        hb::InstallUi(engine);
        hb::InstallAudio(engine, nullptr);
    }
    engine.Scenes().RegisterScene("Bench", [](hb::Scene&) {});
    engine.Scenes().LoadSceneImmediately("Bench");
    BuildWorld(engine);
    engine.Step(0.016f);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["objects"] = k_Objects;
}

void BM_BareFrame(benchmark::State& state) { RunFrames(state, false); }
void BM_InstalledFrame(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_BareFrame)->Name("Systems/BareFrame10k")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstalledFrame)->Name("Systems/InstalledFrame10k")->Unit(benchmark::kMicrosecond);

void BM_UiFrameAmong(benchmark::State& state) {
    hb::Log::SetConsoleEnabled(false);
    hb::Engine engine;
    hb::InstallInput(engine, nullptr);
    hb::UiSystem& ui = hb::InstallUi(engine);
    engine.Scenes().RegisterScene("Bench", [](hb::Scene&) {});
    engine.Scenes().LoadSceneImmediately("Bench");
    for (int i = 0; i < state.range(0); ++i) engine.CreateObject("Object").AddComponent<Idle>();
    for (auto _ : state) ui.OnAfterLateFrame();
}
BENCHMARK(BM_UiFrameAmong)->Name("Systems/UiFrameAmong")->Arg(40000)->Unit(benchmark::kMicrosecond);

void BM_UnloadRoots(benchmark::State& state) {
    hb::Log::SetConsoleEnabled(false);
    const int roots = static_cast<int>(state.range(0));
    hb::Engine engine;
    engine.Scenes().RegisterScene("Full", [roots](hb::Scene& scene) {
        for (int i = 0; i < roots; ++i) scene.CreateObject("Root");
    });
    engine.Scenes().RegisterScene("Empty", [](hb::Scene&) {});
    for (auto _ : state) {
        engine.Scenes().LoadSceneImmediately("Full");
        const auto start = std::chrono::steady_clock::now();
        engine.Scenes().LoadSceneImmediately("Empty");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * roots);
}
BENCHMARK(BM_UnloadRoots)->Name("Scene/Unload")->Arg(25000)->Arg(50000)->Arg(100000)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PoolReturn(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    std::vector<int> storage(static_cast<size_t>(size));
    int next = 0;
    hb::Pool<int*> pool([&] { return &storage[static_cast<size_t>(next++)]; }, size);
    std::vector<int*> out;
    for (int i = 0; i < size; ++i) out.push_back(pool.Get());
    int* item = out.front();  // made last: the far end of the list of all items
    for (auto _ : state) {
        pool.Return(item);
        item = pool.Get();
    }
}
BENCHMARK(BM_PoolReturn)->Name("Pool/ReturnAndGet")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kNanosecond);

}  // namespace
