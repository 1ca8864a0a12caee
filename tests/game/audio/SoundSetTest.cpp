#include "game/audio/SoundSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "game/audio/SoundExport.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

namespace fs = std::filesystem;

// The game's own content: the main menu's sound set and the sound templates.
class SoundSetTest : public EngineFixture {
protected:
    SoundSet& LoadMainMenu() {
        InstallContent(engine, HB_SOURCE_DIR "/content");
        engine.Scenes().LoadSceneImmediately("MainMenu");
        auto* set = engine.FindComponent<SoundSet>();
        EXPECT_NE(set, nullptr);
        return *set;
    }
};

TEST_F(SoundSetTest, MainMenuPlaysItsMusicBedAndButtonsCanPlayTheClick) {
    SoundSet& set = LoadMainMenu();
    SimpleFXSynth* music = set.Find("background");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->audio.Get(), nullptr);
    EXPECT_TRUE(music->audio->loop);
    Step(110);  // the music starts within two seconds
    EXPECT_TRUE(music->audio->IsPlaying());

    set.Play("button");
    ASSERT_NE(set.Find("button"), nullptr);
    EXPECT_TRUE(set.Find("button")->audio->IsPlaying());
    Step(5);  // 60 ms of click
    EXPECT_FALSE(set.Find("button")->audio->IsPlaying());
    EXPECT_TRUE(music->audio->IsPlaying());

    set.Play("nothing");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SOUND] 'Sounds' has no sound named 'nothing'"));
}

TEST_F(SoundSetTest, EverySoundOfTheSetIsAudibleAndWithinFullScale) {
    SoundSet& set = LoadMainMenu();
    for (const char* name : {"background", "button", "BackBtn", "coin", "rewarded", "unlock", "gameOver", "tick",
                             "victory", "defeat"}) {
        SCOPED_TRACE(name);
        AudioClip* clip = set.Clip(name);
        ASSERT_NE(clip, nullptr);
        std::vector<float> v(static_cast<size_t>(clip->Samples()) * 2);
        clip->GetData(v, 0);
        float peak = 0;
        for (float x : v) peak = std::max(peak, std::fabs(x));
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
    }
}

TEST(SoundExportTest, WritesEveryEffectOfTheContentOnceAsAWavFile) {
    Log::SetConsoleEnabled(false);
    const fs::path out = fs::temp_directory_path() / "hb-sound-export-test";
    fs::remove_all(out);
    SoundExportResult result = ExportSynthSounds(HB_SOURCE_DIR "/content", out.string());
    EXPECT_TRUE(result.problems.empty()) << result.problems.front();
    EXPECT_GE(result.written.size(), 13u);
    ASSERT_TRUE(fs::exists(out / "button.wav"));
    // 0.06 s: floor(0.06 × 44100) = 2646 frames, two 16-bit values each.
    EXPECT_EQ(fs::file_size(out / "button.wav"), 44u + 2646u * 4u);
    EXPECT_TRUE(fs::exists(out / "towerShot.wav"));
    fs::remove_all(out);
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace hb::test
