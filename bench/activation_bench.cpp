// Activation of deep hierarchies; linear in the objects (see docs/ARCHITECTURE.md).
//   Activation/SwitchOnNested/N   switching on the root of an N-deep chain, one component a level
//   Activation/LoadNested/N       loading a scene that builds such a chain (held activation)
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

namespace hb::bench {
namespace {

class Marker : public Component {
public:
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

void BuildChain(SceneObject& root, int depth) {
    SceneObject* at = &root;
    for (int i = 0; i < depth; ++i) {
        at = &at->CreateChild("Level" + std::to_string(i));
        at->AddComponent<Marker>();
    }
}

void SwitchOnNested(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    engine.Scenes().RegisterScene("Empty", [](Scene&) {});
    engine.Scenes().LoadSceneImmediately("Empty");
    const int depth = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        SceneObject& root = engine.CreateObject("Root");
        root.SetActive(false);
        BuildChain(root, depth);
        state.ResumeTiming();
        root.SetActive(true);
        state.PauseTiming();
        engine.DestroyImmediately(&root);
        state.ResumeTiming();
    }
    Log::SetConsoleEnabled(true);
}
BENCHMARK(SwitchOnNested)->Name("Activation/SwitchOnNested")->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void LoadNested(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    const int depth = static_cast<int>(state.range(0));
    engine.Scenes().RegisterScene("Deep", [depth](Scene& scene) { BuildChain(scene.CreateObject("Root"), depth); });
    for (auto _ : state) engine.Scenes().LoadSceneImmediately("Deep");
    Log::SetConsoleEnabled(true);
}
BENCHMARK(LoadNested)->Name("Activation/LoadNested")->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hb::bench
