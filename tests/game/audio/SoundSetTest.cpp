/*
 * Plays the main menu's sounds in a running engine and inspects the samples behind them. The
 * fixture loads the menu scene from the game's own content, so a changed template or layer shows
 * up here. The playback test steps the engine and asks which clips still sound, while the others
 * read stereo samples directly, two floats to a frame. The export test needs no engine and judges
 * the files on disk.
 */
#include "game/audio/SoundSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "game/audio/LoopSeam.h"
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
    // The click ends by itself while the looping bed plays on, so the two do not cut each other
    // off.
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
        // The lower bound catches a clip that exists but renders to near silence, the upper one a
        // mix that would clip.
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
    }
}

TEST(SoundExportTest, WritesEveryEffectOfTheContentOnceAsAWavFile) {
    Log::SetConsoleEnabled(false);
    const fs::path out = fs::temp_directory_path() / "hb-sound-export-test";
    // Files left by an earlier run would satisfy the existence checks below even if the export
    // wrote nothing.
    fs::remove_all(out);
    SoundExportResult result = ExportSynthSounds(HB_SOURCE_DIR "/content", out.string());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(result.problems.empty()) << result.problems.front();
    EXPECT_GE(result.written.size(), 13u);
    // This has to stop the test on failure, because file_size throws for a missing file. The
    // expected size is 44 + 10584 = 10628 bytes.
    ASSERT_TRUE(fs::exists(out / "button.wav"));
    // 0.06 s: floor(0.06 × 44100) = 2646 frames, two 16-bit values each.
    EXPECT_EQ(fs::file_size(out / "button.wav"), 44u + 2646u * 4u);
    EXPECT_TRUE(fs::exists(out / "towerShot.wav"));
    fs::remove_all(out);
    Log::SetConsoleEnabled(true);
}

// The longest run of silent frames, counting across the seam from the last frame to the first.
size_t LongestSilence(const std::vector<float>& stereo) {
    const size_t frames = stereo.size() / 2;
    size_t longest = 0, run = 0;
    // Two passes join the end to the start. With frames 0, 2 and 3 of four silent, the first pass
    // ends on a run of 2 and frame 0 of the second makes it 3.
    for (size_t i = 0; i < 2 * frames; ++i) {
        const size_t f = i % frames;
        const bool silent = std::fabs(stereo[2 * f]) <= k_LoopSilence && std::fabs(stereo[2 * f + 1]) <= k_LoopSilence;
        run = silent ? run + 1 : 0;
        // A wholly silent clip would count to twice its length, hence the cap at one length.
        longest = std::max(longest, std::min(run, frames));
    }
    return longest;
}

TEST_F(SoundSetTest, TheLoopingMenuMusicRunsIntoItsStartWithoutAGap) {
    SoundSet& set = LoadMainMenu();
    SimpleFXSynth* music = set.Find("background");
    ASSERT_NE(music, nullptr);
    AudioClip* clip = music->Clip();
    ASSERT_NE(clip, nullptr);
    std::vector<float> looped(static_cast<size_t>(clip->Samples()) * 2);
    clip->GetData(looped, 0);

    // The render as it comes out of the synthesiser ends early and falls silent.
    std::vector<SynthLayer> layers = music->layers;
    const std::vector<float> raw = SimpleFXSynth::Render(music->fxName, music->duration, layers);
    size_t trailing = 0;
    while (trailing < raw.size() / 2 && std::fabs(raw[raw.size() - 2 - 2 * trailing]) <= k_LoopSilence) ++trailing;
    // The count walks back from the end over the first value of each pair. Without a real gap in
    // the raw render, the checks on the looped clip would prove nothing.
    EXPECT_GT(trailing, 1000u);

    EXPECT_LE(LongestSilence(looped), 2u);
    EXPECT_LT(looped.size(), raw.size());
    // The step from the last frame to the first is no larger than steps inside the clip.
    float largestStep = 0;
    // Compares the first channel only, starting at the second frame because each step needs a
    // predecessor.
    for (size_t i = 2; i < looped.size(); i += 2) largestStep = std::max(largestStep, std::fabs(looped[i] - looped[i - 2]));
    EXPECT_LE(std::fabs(looped[0] - looped[looped.size() - 2]), largestStep);
}

}  // namespace
}  // namespace hb::test
