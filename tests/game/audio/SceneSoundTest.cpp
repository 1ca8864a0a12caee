// The game's own scenes as they sound: the player's music and sound switches silence every
// scene's music and effects (not only the menu's), pausing in any mode glides the music
// down under the mixer's "Paused" snapshot and back on resume, and the village intro's
// duck is let go over its clip's blend, never in one step. Read from the mixer's output
// buffer and its parameters, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/graphics/Camera.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/riding/RiderInput.h"
#include "engine/services/Preferences.h"
#include "game/audio/SimpleFXSynth.h"
#include "game/battle/level/RandomAudioSource.h"
#include "game/ui/OptionsMenu.h"
#include "game/ui/SoundManager.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/MixedOutput.h"

namespace hb::test {
namespace {

struct SceneCase {
    const char* name;
    const char* pauseKey;  // what a player presses to pause there
    float secondsBeforePause;  // past any opening fly-over, which holds the pause key
};
std::ostream& operator<<(std::ostream& os, const SceneCase& c) { return os << c.name; }

// Installed as the app installs them, so the scenes play as they do in the game.
class SceneSoundTest : public UiFixture, public ::testing::WithParamInterface<SceneCase> {
protected:
    SceneSoundTest() {
        RiderInput::Reset();
        InstallPhysics(engine);
        InstallNavigation(engine);
        InstallAudio(engine, nullptr);
        InstallContent(engine, HB_SOURCE_DIR "/content");
    }
    ~SceneSoundTest() override { RiderInput::Reset(); }

    void Key(const std::string& key) {
        Script("[{\"frame\": " + std::to_string(script->FrameNumber() + 1) + ", \"key\": \"" + key + "\"}]");
        Step();
    }
    void Load(const std::string& scene) {
        ASSERT_TRUE(engine.Scenes().LoadSceneImmediately(scene));
        Step(3);
    }
    // Every effect and every field sound of the scene, at once.
    void PlayEverything() {
        for (SimpleFXSynth* synth : engine.FindComponents<SimpleFXSynth>())
            if (AudioSource* source = synth->audio.Get(); source && synth->Clip()) source->PlayOneShot(synth->Clip());
        for (RandomAudioSource* field : engine.FindComponents<RandomAudioSource>()) field->PlayRandomClip();
        Step();
    }
    float Peak(int frames = 4410) {
        const std::vector<float> out = MixedOutput(AudioSystem::Of(engine).Voices(), frames);
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::fabs(v));
        return peak;
    }
    static AudioMixer* GameMixer() {
        for (AudioMixer* mixer : AudioMixer::All())
            if (mixer->FindSnapshot("Paused")) return mixer;
        return nullptr;
    }
    static float MusicBed() {
        float db = 0;
        EXPECT_TRUE(GameMixer() && GameMixer()->GetFloat("MusicBedVolume", db));
        return db;
    }
    // Steps `frames` frames (pressing `key` in the first, when given) and returns the
    // largest change of the music bed from one frame to the next.
    float LargestStep(int frames, float& last, const std::string& key = "") {
        float largest = 0;
        for (int i = 0; i < frames; ++i) {
            if (i == 0 && !key.empty()) Key(key);
            else Step();
            const float now = MusicBed();
            largest = std::max(largest, std::fabs(now - last));
            last = now;
        }
        return largest;
    }
};

TEST_P(SceneSoundTest, TheSwitchesOfTheMenuSilenceTheScenesMusicAndEffects) {
    Load("MainMenu");
    ASSERT_NE(SoundManager::Instance(), nullptr);
    SoundManager::Instance()->SetMusicOn(false);
    SoundManager::Instance()->SetSoundOn(false);
    Load(GetParam().name);
    PlayEverything();
    EXPECT_EQ(Peak(), 0.0f);

    SoundManager::Instance()->SetMusicOn(true);
    SoundManager::Instance()->SetSoundOn(true);
    PlayEverything();
    EXPECT_GT(Peak(), 0.01f);
}

TEST_P(SceneSoundTest, StoredSwitchesHoldFromTheFirstScene) {
    Preferences::SetInt(SoundManager::k_MusicPreference, 0);
    Preferences::SetInt(SoundManager::k_SoundPreference, 0);
    OptionsMenu::ApplyStoredSound();
    Load(GetParam().name);
    PlayEverything();
    EXPECT_EQ(Peak(), 0.0f);
}

TEST_P(SceneSoundTest, PausingGlidesTheMusicDownAndResumingBringsItBack) {
    Load(GetParam().name);
    Step(static_cast<int>(GetParam().secondsBeforePause * 50));
    ASSERT_NE(GameMixer(), nullptr);
    float last = MusicBed();
    EXPECT_FLOAT_EQ(last, 0.0f);
    // 0.02 s frames over a 0.25 s glide of 12 dB: a little under 1 dB a frame.
    EXPECT_LE(LargestStep(25, last, GetParam().pauseKey), 1.0f);
    EXPECT_NEAR(last, -12.0f, 1e-3f);
    EXPECT_LE(LargestStep(25, last, "Escape"), 1.0f);
    EXPECT_NEAR(last, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Modes, SceneSoundTest,
                         ::testing::Values(SceneCase{"Level01", "P", 6}, SceneCase{"HorseRace", "P", 1},
                                           SceneCase{"Tunnel", "P", 1}, SceneCase{"Battle01", "Escape", 1},
                                           SceneCase{"OpenWorld", "Escape", 15}),
                         CaseName());

// The battle's field sounds are placed and heard from the camera, as the app hears them;
// the 3D sound switch of the options page plays them flat. The music, stereo itself, is
// switched off to hear them alone.
TEST_F(SceneSoundTest, TheBattlesFieldSoundsArePlacedUnlessThe3DSoundSwitchIsOff) {
    AudioSystem::Of(engine).SetListenerFinder([]() -> Transform* {
        Camera* camera = Camera::Main();
        return camera ? &camera->Owner().GetTransform() : nullptr;
    });
    Load("Battle01");
    AudioSystem::Of(engine).SwitchGroup(SoundManager::k_MusicGroup, false);
    auto framesThatDiffer = [this] {
        for (RandomAudioSource* field : engine.FindComponents<RandomAudioSource>()) field->PlayRandomClip();
        Step();
        const std::vector<float> out = MixedOutput(AudioSystem::Of(engine).Voices(), 4410);
        int differ = 0;
        for (size_t i = 0; i < out.size(); i += 2) differ += out[i] != out[i + 1];
        return differ;
    };
    EXPECT_GT(framesThatDiffer(), 1000);
    OptionsMenu::SetSound3D(false);
    EXPECT_EQ(Preferences::GetInt("Effects3D", -1), 0);
    EXPECT_EQ(framesThatDiffer(), 0);
    OptionsMenu::SetSound3D(true);
    EXPECT_GT(framesThatDiffer(), 1000);
}

// The intro ducks the village music by 20 dB and lets it go over the clip's 1.5 s blend:
// at 60 frames a second, about a quarter of a decibel a frame.
TEST_F(SceneSoundTest, TheVillageIntroLetsTheDuckGoOverItsBlend) {
    Load("OpenWorld");
    float last = MusicBed();
    float deepest = last;
    float largest = 0;
    for (int frame = 0; frame < 900; ++frame) {
        Step(1, 1.0f / 60);
        const float now = MusicBed();
        largest = std::max(largest, std::fabs(now - last));
        deepest = std::min(deepest, now);
        last = now;
    }
    EXPECT_NEAR(deepest, -20.0f, 1e-3f);
    EXPECT_NEAR(last, 0.0f, 1e-3f);
    EXPECT_LE(largest, 0.5f);
}

}  // namespace
}  // namespace hb::test
