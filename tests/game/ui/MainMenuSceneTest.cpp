// The real main menu as a person meets it: clicking its buttons plays the click sound
// over the music bed.
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "game/audio/SoundSet.h"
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
    auto* sounds = engine.FindComponent<SoundSet>();
    ASSERT_NE(sounds, nullptr);
    SimpleFXSynth* click = sounds->Find("button");
    ASSERT_NE(click, nullptr);
    Step(2);
    EXPECT_FALSE(click->audio->IsPlaying());
    Script(R"([{"time": 0.0, "click": "Options"}])");
    bool played = false;
    for (int i = 0; i < 10 && !played; ++i) {
        Step();
        played = click->audio->IsPlaying();
    }
    EXPECT_TRUE(played);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace hb::test
