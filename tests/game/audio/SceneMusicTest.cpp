// The music of every mode as a player hears it: the real scenes, the mixed output captured
// frame by frame, the fades at each change of scene and the seams of the looping themes.
#include "game/audio/SceneMusic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLibrary.h"
#include "game/audio/MusicPlayer.h"
#include "game/ui/SoundManager.h"
#include "tests/game/levels/LevelSceneFixture.h"

namespace hb::test {
namespace {

namespace fs = std::filesystem;
constexpr int kRate = 44100;

// Mixes the voices each frame into one long stereo recording.
class CaptureDevice final : public AudioDevice {
public:
    explicit CaptureDevice(std::vector<float>& out) : m_Out(out) {}
    bool Open(VoiceBank&) override { return true; }
    void OnFrame(VoiceBank& voices, float unscaledDelta) override {
        const int frames = static_cast<int>(std::lround(unscaledDelta * kRate));
        const size_t at = m_Out.size();
        m_Out.resize(at + 2 * static_cast<size_t>(frames));
        voices.Render(m_Out.data() + at, frames, kRate);
    }
    [[nodiscard]] std::string Name() const override { return "capture"; }

private:
    std::vector<float>& m_Out;
};

float Rms(const std::vector<float>& stereo, size_t fromFrame, size_t frames) {
    double sum = 0;
    const size_t end = std::min(fromFrame + frames, stereo.size() / 2);
    for (size_t f = fromFrame; f < end; ++f) sum += static_cast<double>(stereo[2 * f]) * stereo[2 * f];
    return end > fromFrame ? static_cast<float>(std::sqrt(sum / static_cast<double>(end - fromFrame))) : 0.0f;
}

float Db(float v) { return v > 1e-9f ? 20.0f * std::log10(v) : -180.0f; }

class SceneMusicTest : public LevelSceneFixture {
protected:
    SceneMusicTest() { InstallAudio(engine, std::make_unique<CaptureDevice>(mix)); }
    // Loads the scene and waits for its music's render, which a player's frames take longer
    // than a test's to outrun.
    void OpenAndListen(const std::string& scene) {
        Open(scene);
        Frames(1);
        // Only the music is listened to: the effects' own sharp ends are not what is
        // measured. (The scene's game manager sets the faders as it starts.)
        ContentLibrary& library = InstallContent(engine, HB_SOURCE_DIR "/content");
        EXPECT_TRUE(library.LoadAsset<AudioMixer>("assets/audio/GameMixer.json").SetFloat("SFXVolume", -80));
        if (MusicPlayer* music = MusicPlayer::Instance())
            if (AudioSource* source = music->CurrentSource(); source && source->clip) (void)source->clip->Samples();
        if (SoundManager* menu = SoundManager::Instance())
            if (AudioClip* clip = SimpleFXSynth::CachedClip(menu->background.clip)) (void)clip->Samples();
    }
    // The level of the recording over its last `seconds`, in dBFS.
    float RecentDb(float seconds) {
        const size_t frames = static_cast<size_t>(seconds * kRate);
        const size_t total = mix.size() / 2;
        return Db(Rms(mix, total - std::min(total, frames), frames));
    }
    std::vector<float> mix;
};

struct ModeCase {
    const char* scene;
    const char* theme;
};

TEST_F(SceneMusicTest, EveryModePlaysItsThemeOnceLoaded) {
    const ModeCase cases[] = {{"Level01", "levelTheme"}, {"Level04", "levelTheme"}, {"HorseRace", "raceTheme"},
                              {"Tunnel", "tunnelTheme"}, {"OpenWorld", "valleyTheme"}, {"Battle01", "battleTheme"},
                              {"Battle02", "battleTheme"}};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.scene);
        OpenAndListen(c.scene);
        Frames(240);
        MusicPlayer* music = MusicPlayer::Instance();
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->Current(), c.theme);
        ASSERT_NE(music->CurrentSource(), nullptr);
        EXPECT_TRUE(music->CurrentSource()->IsPlaying());
        // Heard: not far from the -20 dBFS the themes are made for (the village's intro ducks it).
        EXPECT_GT(RecentDb(1.0f), -45.0f);
        EXPECT_LT(RecentDb(1.0f), -12.0f);
    }
}

// The longest stretch of digital silence (both ears exactly 0) from `fromFrame` on, in frames.
size_t LongestSilence(const std::vector<float>& stereo, size_t fromFrame) {
    size_t longest = 0, run = 0;
    for (size_t f = fromFrame; f < stereo.size() / 2; ++f) {
        run = stereo[2 * f] == 0.0f && stereo[2 * f + 1] == 0.0f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// However far the frames run ahead of the theme's render (a test's run far ahead), the
// music is heard from the scene's first frames and never drops out while it renders on.
TEST_F(SceneMusicTest, EachModesMusicSoundsFromItsFirstFramesOn) {
    ContentLibrary& library = InstallContent(engine, HB_SOURCE_DIR "/content");
    for (const char* scene : {"Level01", "HorseRace", "Tunnel", "Battle01", "OpenWorld"}) {
        SCOPED_TRACE(scene);
        const size_t start = mix.size() / 2;
        Open(scene);
        Frames(1);
        EXPECT_TRUE(library.LoadAsset<AudioMixer>("assets/audio/GameMixer.json").SetFloat("SFXVolume", -80));
        Frames(180);
        size_t first = start;
        while (first < mix.size() / 2 && mix[2 * first] == 0.0f && mix[2 * first + 1] == 0.0f) ++first;
        EXPECT_LT(static_cast<float>(first - start) / kRate, 0.1f) << "the music starts with the scene";
        EXPECT_LT(static_cast<float>(LongestSilence(mix, first)) / kRate, 0.05f);
    }
}

// Correlation of the two ears, and the deepest fall of their mono sum (L + R) / 2 under
// their own level over 50 ms windows that sound, in dB.
struct StereoFigures {
    float correlation;
    float worstMonoDb;
};

StereoFigures Stereo(const std::vector<float>& stereo, size_t fromFrame) {
    double lr = 0, ll = 0, rr = 0;
    float worst = 0;
    const size_t window = kRate / 20;
    for (size_t at = fromFrame; at + window <= stereo.size() / 2; at += window) {
        double both = 0, mono = 0;
        for (size_t f = at; f < at + window; ++f) {
            const double l = stereo[2 * f], r = stereo[2 * f + 1];
            lr += l * r;
            ll += l * l;
            rr += r * r;
            both += (l * l + r * r) / 2;
            mono += (l + r) * (l + r) / 4;
        }
        if (Db(static_cast<float>(std::sqrt(both / window))) > -50.0f)
            worst = std::min(worst, 10.0f * std::log10(static_cast<float>(std::max(mono, 1e-30) / both)));
    }
    return {static_cast<float>(lr / std::sqrt(ll * rr + 1e-30)), worst};
}

// The themes and the menus' music are stereo: their layers spread across the field, the
// ears well apart, and nothing of them cancels when the two are summed to one speaker (two
// ears that had nothing in common would sum 3 dB under their own level).
TEST_F(SceneMusicTest, EveryModesThemeIsStereoAndSumsToMonoWithoutADip) {
    for (const char* scene : {"MainMenu", "Level01", "HorseRace", "Tunnel", "Battle01", "OpenWorld"}) {
        SCOPED_TRACE(scene);
        OpenAndListen(scene);
        Frames(240);
        const StereoFigures figures = Stereo(mix, mix.size() / 2 - 2 * kRate);
        EXPECT_LT(figures.correlation, 0.95f);
        EXPECT_GT(figures.correlation, 0.3f) << "still one piece of music, not two";
        EXPECT_GE(figures.worstMonoDb, -3.0f);
    }
}

TEST_F(SceneMusicTest, ChangesOfSceneFadeTheMusicOutAndInWithoutAStep) {
    OpenAndListen("MainMenu");
    Frames(2);    // the silenced effects' fader reaches the voices
    mix.clear();  // what played before the effects were silenced
    Frames(240);
    ASSERT_NE(SoundManager::Instance(), nullptr);
    const float menu = RecentDb(1.0f);
    EXPECT_GT(menu, -35.0f) << "the menu's music plays";
    // Each change's first two seconds hold the fades; the two after are the new music alone.
    std::vector<std::pair<size_t, bool>> spans;  // (first frame, holds a change)
    for (const char* scene : {"Level01", "Tunnel", "MainMenu"}) {
        spans.emplace_back(mix.size() / 2, true);
        OpenAndListen(scene);
        Frames(120);
        spans.emplace_back(mix.size() / 2, false);
        Frames(120);
        EXPECT_GT(RecentDb(1.0f), -35.0f) << scene << " has music a few seconds in";
    }
    spans.emplace_back(mix.size() / 2, false);
    MusicPlayer* music = MusicPlayer::Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Current(), "") << "back in the menu the riding music has faded out";
    EXPECT_EQ(SoundManager::Instance()->musicState, PlayingState::Playing);

    // No sample-to-sample step during a change beyond the largest in the music alone.
    float steadyStep = 0, changeStep = 0;
    for (size_t f = 1; f < mix.size() / 2; ++f) {
        const float d = std::fabs(mix[2 * f] - mix[2 * f - 2]);
        bool inChange = false;
        for (size_t k = 0; k + 1 < spans.size(); ++k)
            if (f >= spans[k].first && f < spans[k + 1].first) inChange = spans[k].second;
        float& bound = inChange ? changeStep : steadyStep;
        bound = std::max(bound, d);
    }
    EXPECT_LE(changeStep, steadyStep * 1.25f + 0.02f);
    // No cut: from one 10 ms window to the next the level never falls by more than 20 dB
    // while it is above -50 dBFS (a note's own end falls about half as fast; a cut of
    // music at -20 dBFS falls to nothing).
    const size_t window = kRate / 100;
    float worst = 0;
    for (size_t f = window; f + window <= mix.size() / 2; f += window) {
        const float before = Db(Rms(mix, f - window, window)), after = Db(Rms(mix, f, window));
        if (before > -50.0f) worst = std::max(worst, before - after);
    }
    EXPECT_LE(worst, 20.0f);
}

// The dip at the seam of a looping clip: the RMS of 50 ms across the join of its end to its
// start against the RMS of the half seconds on either side, in dB (negative: quieter).
float SeamDip(const std::vector<float>& stereo) {
    const size_t frames = stereo.size() / 2, second = kRate;
    std::vector<float> joined;
    for (size_t f = frames - second; f < frames; ++f) joined.insert(joined.end(), {stereo[2 * f], stereo[2 * f + 1]});
    for (size_t f = 0; f < second; ++f) joined.insert(joined.end(), {stereo[2 * f], stereo[2 * f + 1]});
    const size_t mid = second, w = kRate / 40, gap = kRate / 10, half = kRate / 2;
    const float at = Rms(joined, mid - w, 2 * w);
    const float before = Rms(joined, mid - gap - half, half), after = Rms(joined, mid + gap, half);
    return Db(at) - Db(std::sqrt((before * before + after * after) / 2));
}

TEST_F(SceneMusicTest, EveryLoopingSoundJoinsItsEndToItsStartWithinThreeDecibels) {
    ContentLibrary& library = InstallContent(engine, HB_SOURCE_DIR "/content");
    int loops = 0;
    for (const auto& entry : fs::directory_iterator(HB_SOURCE_DIR "/content/templates/sounds")) {
        const std::string file = "templates/sounds/" + entry.path().filename().string();
        SceneObject& sound = library.LoadTemplate(file);
        auto* source = sound.GetComponent<AudioSource>();
        auto* synth = sound.GetComponent<SimpleFXSynth>();
        if (!source || !synth || !source->loop) continue;
        SCOPED_TRACE(file);
        ++loops;
        AudioClip& clip = synth->RenderedClip();
        std::vector<float> samples(static_cast<size_t>(clip.Samples()) * 2);
        clip.GetData(samples, 0);
        ASSERT_GT(samples.size(), 4u * kRate);
        EXPECT_GT(SeamDip(samples), -3.0f);
    }
    EXPECT_GE(loops, 9) << "the menu's music and the eight themes";
}

}  // namespace
}  // namespace hb::test
