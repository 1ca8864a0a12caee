// The real main menu as a person meets it: clicking its buttons plays the click sound
// through the menu's sound manager, over the music bed.
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "game/audio/SoundSet.h"
#include "game/ui/SoundManager.h"
#include "tests/engine/ui/UiFixture.h"

namespace hb::test {
namespace {

class MainMenuSceneTest : public UiFixture {
protected:
    MainMenuSceneTest() {
        InstallContent(engine, HB_SOURCE_DIR "/content");
        engine.Scenes().LoadSceneImmediately("MainMenu");
    }
};

TEST_F(MainMenuSceneTest, ClickingAMenuButtonPlaysTheClick) {
    SoundManager* sounds = SoundManager::Instance();
    ASSERT_NE(sounds, nullptr);
    AudioSource* effects = sounds->sfxSource.Get();
    ASSERT_NE(effects, nullptr);
    Step(30);
    EXPECT_EQ(effects->ActiveOneShots(), 0);
    Script(R"([{"time": 0.0, "click": "Title/Buttons/Options"}])");
    bool played = false;
    for (int i = 0; i < 10 && !played; ++i) {
        Step();
        played = effects->ActiveOneShots() > 0;
    }
    EXPECT_TRUE(played);
    EXPECT_GT(sounds->button.simultaneousPlayCount, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace hb::test
