#pragma once
// State a facility keeps per engine rather than per process (the screen, the quality
// level, the physics layer table, the lists of enabled cameras): each engine starts from
// the defaults of T, so two engines in one process, and every test, start alike.
#include <atomic>
#include <cstddef>
#include <memory>

#include "engine/scene/Engine.h"

namespace hb {

namespace detail {
inline std::atomic<size_t> s_EngineStateKinds{0};
template <typename T>
size_t EngineStateKind() {
    static const size_t kind = s_EngineStateKinds++;
    return kind;
}
}  // namespace detail

// The engine's T, made from its defaults on first use and kept until the engine ends.
template <typename T>
T& EngineState(Engine& engine) {
    const size_t kind = detail::EngineStateKind<T>();
    auto& slots = engine.StateSlots();
    if (kind >= slots.size()) slots.resize(kind + 1);
    if (!slots[kind]) slots[kind] = std::make_shared<T>();
    return *static_cast<T*>(slots[kind].get());
}

// The current engine's T; outside any engine, one T for the whole thread (tools and tests
// of pure maths that run without an engine).
template <typename T>
T& CurrentEngineState() {
    if (Engine* engine = Engine::CurrentOrNull()) return EngineState<T>(*engine);
    static thread_local T outside;
    return outside;
}

}  // namespace hb
