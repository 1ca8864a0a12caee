#pragma once
// A content scene opened the way the app opens it (physics, navigation, the real content),
// for benchmarks that measure frames of a real level.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"

namespace hb::bench {

// False, with the benchmark skipped, when the scene does not load.
inline bool OpenContentScene(Engine& engine, const std::string& scene, benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    InstallPhysics(engine);
    InstallNavigation(engine);
    InstallContent(engine, HB_CONTENT_DIR);
    if (engine.Scenes().LoadSceneImmediately(scene)) return true;
    state.SkipWithError((scene + " did not load").c_str());
    return false;
}

// The first component of type T whose object carries `objectName`, or null.
template <typename T>
T* FindNamed(Engine& engine, const char* objectName) {
    for (T* component : engine.FindComponents<T>())
        if (component->Owner().name == objectName) return component;
    return nullptr;
}

}  // namespace hb::bench
