#pragma once
// The smallest world a test needs: an engine with an empty active scene, stepped with a
// fixed delta, and the log captured for assertions.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "tests/support/TempDataDirectory.h"

namespace hb::test {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        Log::SetConsoleEnabled(false);
        engine.Scenes().RegisterScene("Empty", [](Scene&) {});
        engine.Scenes().LoadSceneImmediately("Empty");
    }
    ~EngineFixture() override { Log::SetConsoleEnabled(true); }
    // Scenes end before the test's own members do, so destruction steps may still use them.
    void TearDown() override { engine.Scenes().UnloadAll(); }

    void Step(int frames = 1, float delta = kDelta) {
        for (int i = 0; i < frames; ++i) engine.Step(delta);
    }
    SceneObject& Create(std::string name = "Object", SceneObject* parent = nullptr) {
        return engine.CreateObject(std::move(name), parent);
    }
    Scene& ActiveScene() { return *engine.Scenes().ActiveScene(); }

    static constexpr float kDelta = 0.02f;
    // Scenes with a game manager write a save: never into the user's own data directory.
    TempDataDirectory dataDirectory;
    LogCapture log;
    Engine engine;
};

}  // namespace hb::test
