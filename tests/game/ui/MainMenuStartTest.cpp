// The app reads the main menu's files on a worker while its window opens and builds the
// scene once the window is there: the menu that start gives must be the one a direct load
// gives.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/StateHash.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TempDataDirectory.h"

namespace hb::test {
namespace {

// The state of the menu a few frames after a first start (fresh files each time).
uint64_t MenuStateAfterStart(bool readInTheBackground) {
    TempDataDirectory data;
    LogCapture log;
    Engine engine;
    InstallInput(engine, std::make_unique<ScriptedInputBackend>(&engine));
    InstallUi(engine);
    InstallContent(engine, HB_SOURCE_DIR "/content");
    std::shared_ptr<SceneLoadOperation> reading;
    if (readInTheBackground) reading = engine.Scenes().LoadSceneAsync("MainMenu");
    EXPECT_TRUE(engine.Scenes().LoadSceneImmediately("MainMenu"));
    if (readInTheBackground) {
        EXPECT_TRUE(reading && reading->IsDone() && !reading->Failed());
    }
    for (int frame = 0; frame < 5; ++frame) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "MainMenu");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    const uint64_t state = ComputeStateHash(engine);
    engine.Scenes().UnloadAll();
    return state;
}

TEST(MainMenuStartTest, MenuReadInTheBackgroundIsTheMenuOfADirectLoad) {
    EXPECT_EQ(MenuStateAfterStart(true), MenuStateAfterStart(false));
}

}  // namespace
}  // namespace hb::test
