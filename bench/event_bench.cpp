// Raise cost of code events with eight subscribers (the warm path allocates nothing; see
// tests/engine/base/EventTest.cpp).
//   Event/RaiseMember8   eight member subscriptions of live components
//   Event/RaiseLambda8   eight lambda subscriptions
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

namespace hb::bench {
namespace {

class Listener : public Component {
public:
    int heard = 0;
    void Heard(int v) { heard += v; }
};

void RaiseMember8(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    engine.Scenes().RegisterScene("Listeners", [](Scene&) {});
    engine.Scenes().LoadSceneImmediately("Listeners");
    Event<int> e;
    for (int i = 0; i < 8; ++i) {
        auto& listener = engine.CreateObject("L" + std::to_string(i)).AddComponent<Listener>();
        e.Subscribe(&listener, &Listener::Heard);
    }
    for (auto _ : state) e.Raise(1);
    Log::SetConsoleEnabled(true);
}
BENCHMARK(RaiseMember8)->Name("Event/RaiseMember8");

void RaiseLambda8(benchmark::State& state) {
    Event<int> e;
    int heard = 0;
    for (int i = 0; i < 8; ++i) e.Subscribe([&heard](int v) { heard += v; });
    for (auto _ : state) e.Raise(1);
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(RaiseLambda8)->Name("Event/RaiseLambda8");

}  // namespace
}  // namespace hb::bench
