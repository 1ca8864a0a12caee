// The tracks that reach beyond one object: the audio mixer, the player's input and the
// scene itself.
#include <gtest/gtest.h>


#include "engine/audio/AudioSystem.h"
#include "game/timeline/AudioSnapshot.h"
#include "game/timeline/CutsceneScriptControl.h"
#include "game/timeline/SceneReloader.h"
#include "tests/game/timeline/TrackFixture.h"

namespace hb::test {
namespace {

// Supplies what these tracks act on: a mixer with one exposed parameter and two sounds that can be
// told apart by address.
class SceneTracksTest : public TrackFixture {
protected:
    SceneTracksTest() {
        InstallAudio(engine, nullptr);
        // The default and "Normal" both rest at 0 and "Cutscene" sits at -20, so the level shows
        // the ducking weight directly: -10 means half.
        mixer.exposedParameters = {{"MusicVolume", 0}};
        mixer.snapshots = {{"Normal", {{"MusicVolume", 0}}}, {"Cutscene", {{"MusicVolume", -20}}}};
        const int frames = 44100;
        // 44100 frames in one channel at 44100 Hz make one second of sound.
        tune = AudioClip::Create("tune", frames, 1, 44100);
        tune->SetData(std::vector<float>(frames, 0.1f), 0);
        other = AudioClip::Create("other", frames, 1, 44100);
        other->SetData(std::vector<float>(frames, 0.1f), 0);
    }
    // Names the mixer and snapshot but leaves the audio source unset; tests that need sound fill
    // it in.
    AudioSnapshotClip Snapshot(double start, double duration, double easeIn, const std::string& snapshotName) {
        auto clip = ClipAt<AudioSnapshotClip>(start, duration, easeIn);
        // The clip keeps a bare pointer, so the mixer is a member of the fixture and outlives the
        // clips a test builds.
        clip.templateBehaviour.snapshot.mixer = &mixer;
        clip.templateBehaviour.snapshot.name = snapshotName;
        return clip;
    }
    // The expectation catches a parameter that is not exposed; otherwise the initial 0 would pass
    // for the resting level.
    float Music() const {
        float db = 0;
        EXPECT_TRUE(mixer.GetFloat("MusicVolume", db));
        return db;
    }

    AudioMixer mixer;
    std::unique_ptr<AudioClip> tune;
    std::unique_ptr<AudioClip> other;
};

TEST_F(SceneTracksTest, TheMixerFollowsTheClipsSnapshotsByWeight) {
    AddTrack<AudioSnapshotTrack>({Snapshot(0, 4, 4, "Cutscene"), Snapshot(4, 2, 0, "Normal")});
    // The ducking clip weighs 0.5 and nothing else does: half its snapshot, half the
    // resting value (the parameter's default here), so the duck moves with the blend.
    ProcessAt(2);
    EXPECT_NEAR(Music(), -10, 1e-4f);
    // At 3 s the first clip weighs 3/4, and 0.75·(-20) = -15. By 5 s it has ended and "Normal"
    // alone has full weight.
    ProcessAt(3);
    EXPECT_NEAR(Music(), -15, 1e-4f);
    ProcessAt(5);
    EXPECT_NEAR(Music(), 0, 1e-4f);
}

TEST_F(SceneTracksTest, SnapshotClipsPlayTheirSoundAsTheirModeSays) {
    struct Case {
        const char* name;
        AudioPlayMode mode;
        bool alreadyPlaying;
        bool expectStarted;  // the source now plays the clip's sound
    };
    const Case cases[] = {
        {"play", AudioPlayMode::PlayAudio, false, true},
        {"play over another sound", AudioPlayMode::PlayAudio, true, true},
        {"do not play", AudioPlayMode::DontPlayAudio, false, false},
        {"play if silent, when silent", AudioPlayMode::PlayAudioIfNotPlaying, false, true},
        {"play if silent, when busy", AudioPlayMode::PlayAudioIfNotPlaying, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stopping comes first because ProcessAt calls Play only on a stopped director. Each case
        // then starts a new playback, with just its own track.
        director->Stop();
        director->tracks.clear();
        auto& source = Create("Speaker").AddComponent<AudioSource>();
        // The source begins with the other sound, so the check below can tell a swap from a source
        // left as it was.
        source.clip = other.get();
        if (c.alreadyPlaying) source.Play();
        auto clip = Snapshot(0, 2, 0, "Cutscene");
        clip.templateBehaviour.audioSource = &source;
        clip.templateBehaviour.audioClip = tune.get();
        clip.templateBehaviour.audioPlayMode = c.mode;
        clip.templateBehaviour.volume = 0.5f;
        AddTrack<AudioSnapshotTrack>({clip});
        ProcessAt(1);
        // Playing is not enough: in the "when busy" case the source does play, but still the other
        // sound, so the result is false.
        EXPECT_EQ(source.clip.Get() == tune.get() && source.IsPlaying(), c.expectStarted);
        // The volume is expected in all five cases, including those where the clip starts no
        // sound.
        EXPECT_FLOAT_EQ(source.volume, 0.5f);
    }
}

TEST_F(SceneTracksTest, WeightedVolumeScalesWithTheClip) {
    auto& source = Create("Speaker").AddComponent<AudioSource>();
    source.clip = tune.get();
    auto clip = Snapshot(0, 4, 4, "Cutscene");
    clip.templateBehaviour.audioSource = &source;
    clip.templateBehaviour.volume = 0.8f;
    clip.templateBehaviour.weightedVolume = true;
    AddTrack<AudioSnapshotTrack>({clip});
    // The weight at 1 s is 1/4, so the volume is 0.25·0.8 = 0.2; unweighted it would be 0.8.
    ProcessAt(1);
    EXPECT_NEAR(source.volume, 0.2f, 1e-5f);
}

TEST_F(SceneTracksTest, ClipsWithoutASourceOrSnapshotAreSkipped) {
    AudioSnapshotClip bare = ClipAt<AudioSnapshotClip>(0, 2);
    // Both clips have full weight at 1 s. The second alone would pull the level to -20.
    AddTrack<AudioSnapshotTrack>({bare, Snapshot(0, 2, 0, "Cutscene")});
    ProcessAt(1);
    EXPECT_FLOAT_EQ(Music(), 0);  // the first clip names no mixer: nothing to blend
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SceneTracksTest, InputIsSwitchedOffWhileTheClipPlaysFullyAndStaysOff) {
    auto& input = Create("Player").AddComponent<PlayerInput>();
    auto off = ClipAt<CutsceneScriptControlClip>(1, 1);
    off.templateBehaviour.playerInput = &input;
    AddTrack<CutsceneScriptControlTrack>({off});
    ProcessAt(0.5);
    EXPECT_TRUE(input.IsEnabled());
    ProcessAt(1.5);
    EXPECT_FALSE(input.IsEnabled());
    // The clip ended at 2 s. Its end does not switch the input back on, so a cutscene needs an
    // enabling clip for that.
    ProcessAt(3);
    EXPECT_FALSE(input.IsEnabled());
}

TEST_F(SceneTracksTest, InputIsGivenBackByAnEnablingClip) {
    auto& input = Create("Player").AddComponent<PlayerInput>();
    auto off = ClipAt<CutsceneScriptControlClip>(0, 1);
    off.templateBehaviour.playerInput = &input;
    auto on = ClipAt<CutsceneScriptControlClip>(2, 1);
    on.templateBehaviour.playerInput = &input;
    on.templateBehaviour.playerInputEnabled = true;
    auto unset = ClipAt<CutsceneScriptControlClip>(0, 3);  // no PlayerInput named: skipped
    AddTrack<CutsceneScriptControlTrack>({off, on, unset});
    ProcessAt(0.5);
    EXPECT_FALSE(input.IsEnabled());
    // The unset clip runs until 3 s and still has full weight here, yet it must not disturb what
    // the enabling clip does.
    ProcessAt(2.5);
    EXPECT_TRUE(input.IsEnabled());
}

TEST_F(SceneTracksTest, AFullyWeightedReloaderReloadsTheSceneOnce) {
    // Registering a builder lets the scene be loaded again by name, which the reload depends on.
    engine.Scenes().RegisterScene("Valley", [](Scene& scene) { scene.CreateObject("Cliff"); });
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("Valley"));
    int loads = 0;
    const EventToken token = engine.Scenes().sceneLoaded.Subscribe([&](Scene&) { ++loads; });
    SceneObject& stage = engine.CreateObject("Stage");
    // The fixture's pointer is moved to a director made after the load, because AddTrack and Play
    // work through it.
    director = &stage.AddComponent<TimelineDirector>();
    // With no ease-in the clip has full weight from 0.5 s to 5.5 s. Many frames could ask for a
    // reload, but one load is expected.
    AddTrack<SceneReloaderTrack>({ClipAt<SceneReloaderClip>(0.5, 5)}, ActiveScene().Find("Cliff"));
    director->Play();
    // The scene is prepared on a worker thread: each frame waits for it.
    for (int i = 0; i < 5000 && loads == 0; ++i) {
        Step();
        engine.Scenes().WaitForBackgroundWork();
    }
    // The loop above stops at the first load, so these frames are there to expose a second one.
    for (int i = 0; i < 50; ++i) {
        Step();
        engine.Scenes().WaitForBackgroundWork();
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Valley");
    engine.Scenes().sceneLoaded.Unsubscribe(token);
}

}  // namespace
}  // namespace hb::test
