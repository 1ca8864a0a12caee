/*
 * Drives a TimelineDirector frame by frame and checks its clock, its state, the order of its
 * notices and what its mixers do to a light. The fixture sets up a light of intensity 2 and an
 * empty director; each test adds tracks first and then calls Play, which builds the mixers and
 * behaviours that Stop destroys again. Results are read from the light, from the mixers and from
 * the shared TimelineTrace. Frames last 0.02 s, and the first one after Play processes the start
 * time itself without advancing.
 */
#include <ostream>
#include "engine/timeline/TimelineDirector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <ostream>

#include "engine/scene/Time.h"
#include "tests/engine/timeline/TestTracks.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// Sets values on the clip's template; a running graph works on its own behaviour, not on this one.
// An empty label keeps the clip out of the trace.
IntensityClip Clip(double start, double duration, float intensity, std::string label = {}) {
    IntensityClip c;
    c.start = start;
    c.duration = duration;
    c.templateBehaviour.intensity = intensity;
    c.templateBehaviour.label = std::move(label);
    return c;
}

// A negative target means no jump, so pausing clips pass -1.
JumpClip Jump(double start, double duration, double to, bool pause = false) {
    JumpClip c;
    c.start = start;
    c.duration = duration;
    c.templateBehaviour.jumpTo = to;
    c.templateBehaviour.pause = pause;
    return c;
}

class TimelineDirectorTest : public EngineFixture {
protected:
    TimelineDirectorTest() {
        // The trace is shared by the whole process, so notices from an earlier test would spoil
        // the comparisons.
        TimelineTrace().clear();
        auto& sun = Create("Sun");
        light = &sun.AddComponent<Light>();
        // Differs from the clip values used below, so a light that was put back can be told from
        // one still driven.
        light->intensity = 2;
        auto& stage = Create("Stage");
        stage.SetActive(false);
        director = &stage.AddComponent<TimelineDirector>();
        stage.SetActive(true);
    }

    // Without a binding given, the track drives the fixture's light. The returned reference stays
    // valid after the move, because only the pointer changes hands and the track itself stays
    // where it is.
    IntensityTrack& AddIntensityTrack(std::vector<IntensityClip> clips, Object* binding = nullptr) {
        auto track = std::make_unique<IntensityTrack>();
        track->name = "Sun";
        track->binding = binding ? binding : light;
        track->clips = std::move(clips);
        IntensityTrack& ref = *track;
        director->tracks.emplace_back(std::move(track));
        return ref;
    }
    JumpTrack& AddJumpTrack(std::vector<JumpClip> clips) {
        auto track = std::make_unique<JumpTrack>();
        track->name = "Time";
        track->clips = std::move(clips);
        JumpTrack& ref = *track;
        director->tracks.emplace_back(std::move(track));
        return ref;
    }
    template <typename M, typename T>
    M& MixerOf(T& track) {
        // Use this only between Play and Stop and for a track that is not muted: otherwise there
        // is no mixer to refer to. The cast is unchecked, so M must be the track's own mixer type.
        return *static_cast<M*>(director->MixerOf(track));
    }

    Light* light = nullptr;
    TimelineDirector* director = nullptr;
};

TEST_F(TimelineDirectorTest, PlayStartsFromZeroAndStepsOnGameTime) {
    AddIntensityTrack({Clip(0, 2, 5)});
    EXPECT_DOUBLE_EQ(director->Duration(), 2);
    director->Play();
    EXPECT_EQ(director->State(), TimelineState::Playing);
    Step();  // the first frame processes exactly 0
    EXPECT_DOUBLE_EQ(director->CurrentTime(), 0);
    EXPECT_FLOAT_EQ(light->intensity, 5);
    Step(5);
    EXPECT_NEAR(director->CurrentTime(), 0.1, 1e-6);
    Time::SetTimeScale(0.5f);
    // At half speed ten frames add 0.1 s instead of 0.2 s.
    Step(10);
    EXPECT_NEAR(director->CurrentTime(), 0.2, 1e-6);
    // The clock may change during playback: the next ten frames ignore the scale of 0.5 and add
    // the full 0.2 s.
    director->clock = TimelineClock::UnscaledTime;
    Step(10);
    EXPECT_NEAR(director->CurrentTime(), 0.4, 1e-6);
    Time::SetTimeScale(1);
}

TEST_F(TimelineDirectorTest, OverlappingClipsBlendWithTheRecordedValue) {
    IntensityClip fading = Clip(0, 2, 4);
    fading.easeOut = 2;  // weight 0.25 at 1.5 s
    IntensityClip rising = Clip(0.5, 4, 8);
    rising.easeIn = 2;  // weight 0.5 at 1.5 s
    auto& track = AddIntensityTrack({fading, rising});
    director->Play();
    // Set before the first frame, so that frame processes 1.5 s and the light is still at its own
    // value of 2 when it is recorded.
    director->SetTime(1.5);
    Step();
    auto& mixer = MixerOf<IntensityMixer>(track);
    EXPECT_NEAR(mixer.Input(0).weight, 0.25f, 1e-6f);
    EXPECT_NEAR(mixer.Input(1).weight, 0.5f, 1e-6f);
    EXPECT_NEAR(mixer.TotalWeight(), 0.75f, 1e-6f);
    // The weights add up to 0.75, and the missing 0.25 goes to the recorded intensity: 1 + 4 + 0.5
    // = 5.5.
    EXPECT_NEAR(light->intensity, 0.25f * 4 + 0.5f * 8 + 0.25f * 2, 1e-5f);
    // Local time counts from the clip's own start: 1.5 - 0.5 = 1.
    EXPECT_DOUBLE_EQ(mixer.Input(1).localTime, 1);
    EXPECT_DOUBLE_EQ(mixer.Input(1).localDuration, 4);
    const auto* behaviour = static_cast<IntensityBehaviour*>(mixer.Input(1).behaviour);
    EXPECT_FLOAT_EQ(behaviour->intensity, 8);
    EXPECT_EQ(behaviour->Clip(), &track.clips[1]);
    EXPECT_EQ(behaviour->Director(), director);
    EXPECT_DOUBLE_EQ(behaviour->LocalDuration(), 4);
    // The behaviour that runs is a separate object that knows its clip and director; the template
    // stays unattached and can be used for the next start.
    EXPECT_EQ(track.clips[1].templateBehaviour.Clip(), nullptr);
}

TEST_F(TimelineDirectorTest, NoticesComeInOrderAndPauseIsNotAStop) {
    AddIntensityTrack({Clip(0, 1, 5, "clip")});
    int stops = 0;
    director->stopped.Subscribe([&](TimelineDirector&) { ++stops; });
    director->Play();
    // Play sends these before any frame runs. Each notice reaches the mixer ahead of its clips,
    // and all hear of the graph before playback starts.
    EXPECT_EQ(TimelineTrace(), (std::vector<std::string>{"mixer:created", "mixer:graph", "clip:graph", "mixer:play",
                                                         "clip:play"}));
    Step(3);
    director->Pause();
    const double pausedAt = director->CurrentTime();
    Step(10);
    EXPECT_EQ(director->State(), TimelineState::Paused);
    EXPECT_DOUBLE_EQ(director->CurrentTime(), pausedAt);
    EXPECT_FLOAT_EQ(light->intensity, 5);  // nothing put back
    // Still the five notices from Play: pausing and waiting add none, and the comparison at the
    // end skips exactly these five.
    EXPECT_EQ(TimelineTrace().size(), 5u);
    director->Play();
    Step();
    // Playing on after a pause moves one ordinary frame ahead; it neither starts at 0 nor repeats
    // the paused moment.
    EXPECT_NEAR(director->CurrentTime(), pausedAt + kDelta, 1e-6);
    director->Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director->State(), TimelineState::Stopped);
    // Stop takes full effect within the call: the time is back at 0 and the light restored with no
    // further frame.
    EXPECT_DOUBLE_EQ(director->CurrentTime(), 0);
    EXPECT_FLOAT_EQ(light->intensity, 2);
    EXPECT_EQ(std::vector<std::string>(TimelineTrace().begin() + 5, TimelineTrace().end()),
              (std::vector<std::string>{"mixer:stop", "clip:stop", "mixer:destroyed", "clip:destroyed"}));
}

TEST_F(TimelineDirectorTest, StoppedBeforeItsFirstFrameItPutsNothingBack) {
    AddIntensityTrack({Clip(0, 1, 5)});
    director->Play();
    // Changed by hand after Play but before a frame, so the mixer has not recorded any value yet.
    // Restoring regardless would overwrite this 7.
    light->intensity = 7;
    director->Stop();
    EXPECT_FLOAT_EQ(light->intensity, 7);
}

struct WrapCase {
    const char* label;
    TimelineWrap wrap;
    TimelineState state;  // after 1.5 s of a 1 s timeline
    double time;
    float intensity;
};
std::ostream& operator<<(std::ostream& out, const WrapCase& c) { return out << c.label; }

// Takes over the director fixture and its helpers and adds only the parameter.
class TimelineWrapTest : public TimelineDirectorTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TimelineWrapTest, AtTheEnd) {
    const WrapCase& c = GetParam();
    AddIntensityTrack({Clip(0, 1, 5)});
    director->wrapMode = c.wrap;
    director->Play();
    // The timeline lasts 1 s, so 1.5 s is half a second past its end: None has stopped and is back
    // at 0, Hold stays at 1, and Loop is at 1.5 - 1 = 0.5.
    Step(76);  // the first frame at 0, then 75 × 0.02 s
    EXPECT_EQ(director->State(), c.state);
    EXPECT_NEAR(director->CurrentTime(), c.time, 1e-6);
    EXPECT_FLOAT_EQ(light->intensity, c.intensity);
}

const WrapCase kWraps[] = {
    {"NoneStopsAndPutsBack", TimelineWrap::None, TimelineState::Stopped, 0, 2},
    {"HoldStaysAtTheEnd", TimelineWrap::Hold, TimelineState::Playing, 1, 5},
    {"LoopStartsAgain", TimelineWrap::Loop, TimelineState::Playing, 0.5, 5},
};

INSTANTIATE_TEST_SUITE_P(Wraps, TimelineWrapTest, ::testing::ValuesIn(kWraps),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

TEST_F(TimelineDirectorTest, PlayAgainAfterTheEndStartsFromZero) {
    AddIntensityTrack({Clip(0, 0.1, 5)});
    director->wrapMode = TimelineWrap::Hold;
    director->Play();
    // Ten frames would reach 0.18 s, but Hold keeps the time at exactly 0.1 while the state
    // remains Playing.
    Step(10);
    EXPECT_DOUBLE_EQ(director->CurrentTime(), 0.1);
    // The state is Playing here too, yet at the held end Play means a restart, unlike the call
    // further down.
    director->Play();
    Step();
    EXPECT_DOUBLE_EQ(director->CurrentTime(), 0);
    director->Play();  // playing and not at the end: nothing
    Step();
    EXPECT_NEAR(director->CurrentTime(), kDelta, 1e-6);
}

TEST_F(TimelineDirectorTest, AListenerOfTheStopMayPlayAgain) {
    AddIntensityTrack({Clip(0, 0.1, 5)});
    int plays = 0;
    director->started.Subscribe([&](TimelineDirector&) { ++plays; });
    director->stopped.Subscribe([&](TimelineDirector& d) {
        // Plays again from inside the stop notice. The limit of two keeps the timeline from
        // restarting for ever.
        if (plays < 2) d.Play();
    });
    director->Play();
    for (int i = 0; i < 20 && plays < 2; ++i) Step();  // the end stops it; the listener plays again
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(director->State(), TimelineState::Playing);
    // The restart happened during the last frame of the loop, and that frame did not process it;
    // this one is its first and so shows exactly 0.
    Step();
    EXPECT_DOUBLE_EQ(director->CurrentTime(), 0);
    EXPECT_FLOAT_EQ(light->intensity, 5);
}

TEST_F(TimelineDirectorTest, SetTimeIsProcessedExactlyAndClampedToTheEnd) {
    AddIntensityTrack({Clip(0, 4, 5)});
    director->Play();
    Step(2);
    director->SetTime(3);
    // The frame after SetTime shows 3 and not 3.02: the delta is left out once.
    Step();
    EXPECT_DOUBLE_EQ(director->CurrentTime(), 3);
    director->SetTime(9);
    Step();
    EXPECT_EQ(director->State(), TimelineState::Stopped);  // clamped to the end, which ends it
}

// A zone may move a timeline that has not started yet (a rider at the gate before the
// waiting section plays): the time set waits for the next start, and only that one.
TEST_F(TimelineDirectorTest, SetTimeWhileStoppedTakesEffectWhenItNextPlays) {
    AddIntensityTrack({Clip(0, 1, 5), Clip(1, 3, 7)});
    director->SetTime(2);
    EXPECT_EQ(director->State(), TimelineState::Stopped);
    // The time set is kept aside; a stopped director goes on reporting 0.
    EXPECT_DOUBLE_EQ(director->CurrentTime(), 0);
    Step(3);
    EXPECT_FLOAT_EQ(light->intensity, 2) << "nothing plays yet";
    director->Play();
    Step();
    EXPECT_DOUBLE_EQ(director->CurrentTime(), 2);
    // At 2 s the first clip is over and the second, from 1 s to 4 s, is at full weight.
    EXPECT_FLOAT_EQ(light->intensity, 7);
    director->Stop();
    director->Play();
    Step();
    EXPECT_DOUBLE_EQ(director->CurrentTime(), 0) << "a later start begins at 0 again";
    EXPECT_FLOAT_EQ(light->intensity, 5);
}

// A skip must arrive at the end however the timeline would loop or hold on the way, and
// leave each clip ahead as its last full moment leaves it.
TEST_F(TimelineDirectorTest, SkipProcessesEachClipAheadAtItsLastFullMomentAndStops) {
    // The second clip fades out over its last 0.5 s, so its last full moment is 3 - 0.5 = 2.5 s,
    // while clips without a fade are processed 1e-6 s before their end.
    AddIntensityTrack({Clip(0, 1, 5), [] {
                           IntensityClip c = Clip(2, 1, 7);
                           c.easeOut = 0.5;
                           return c;
                       }()});
    // Both clips would get in the way of a skip: one would send it back to 0.2 s, the other would
    // pause it.
    auto& jumps = AddJumpTrack({Jump(0.5, 0.1, 0.2), Jump(1, 0.2, -1, true)});
    int skips = 0;
    int pauses = 0;
    director->skipped.Subscribe([&](TimelineDirector&) { ++skips; });
    director->paused.Subscribe([&](TimelineDirector&) { ++pauses; });
    EXPECT_FALSE(director->Skip()) << "nothing to skip while stopped";
    director->Play();
    Step(5);
    auto* mixer = &MixerOf<JumpMixer>(jumps);
    // Leaves out the five frames already stepped, so that only the moments visited by Skip are
    // compared.
    const size_t before = mixer->seen.size();
    std::vector<double> swept;  // read while the stop is heard, before the graph goes
    // Stopping destroys the mixer, so its list has to be copied while the notice is being sent;
    // afterwards the pointer is no longer valid.
    director->stopped.Subscribe([&](TimelineDirector&) { swept.assign(mixer->seen.begin() + static_cast<std::ptrdiff_t>(before), mixer->seen.end()); });
    EXPECT_TRUE(director->Skip());
    EXPECT_EQ(director->State(), TimelineState::Stopped);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(pauses, 0) << "the pause clip on the way is passed";
    const std::vector<double> expected{1 - 1e-6, 0.6 - 1e-6, 1.2 - 1e-6, 2.5, 3};
    ASSERT_EQ(swept.size(), 5u);
    // Skip visits the moments in time order across all tracks: about 0.6, 1 and 1.2, then 2.5 and
    // finally the end at 3.
    std::vector<double> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < swept.size(); ++i) EXPECT_NEAR(swept[i], sorted[i], 1e-9) << i;
    EXPECT_FLOAT_EQ(light->intensity, 2) << "put back as at the end";
}

TEST_F(TimelineDirectorTest, MixersMoveThePlayHeadAndPauseTheDirector) {
    AddIntensityTrack({Clip(0, 4, 5)});
    auto& jumps = AddJumpTrack({Jump(0.5, 0.1, 0.2), Jump(1, 0.1, -1, true)});
    director->Play();
    // The time reaches 0.5 s after about 26 frames and again some 16 frames after each jump, so 50
    // frames hold two jumps and do not reach a third.
    Step(50);
    // Every pass over [0.5, 0.6] jumps back to 0.2, which the next frame processes exactly.
    const std::vector<double> seen = MixerOf<JumpMixer>(jumps).seen;
    int jumpsSeen = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        // Time only falls when the play head jumped, so every other pair of frames is passed over.
        if (seen[i] >= seen[i - 1]) continue;
        ++jumpsSeen;
        EXPECT_GE(seen[i - 1], 0.5);
        EXPECT_DOUBLE_EQ(seen[i], 0.2);
        // The frame after the jump is read below, so it has to exist; it shows that normal
        // stepping goes on from 0.2 s.
        ASSERT_LT(i + 1, seen.size());
        EXPECT_NEAR(seen[i + 1], 0.2 + kDelta, 1e-6);
    }
    EXPECT_EQ(jumpsSeen, 2);
    EXPECT_EQ(director->State(), TimelineState::Playing);

    director->Stop();
    // The jump track was added last. Its template is changed between Stop and Play, so the new
    // graph runs without the jump and can reach the pause at 1 s.
    dynamic_cast<JumpClip&>(director->tracks.back()->ClipAt(0)).templateBehaviour.jumpTo = -1;
    director->Play();
    Step(60);
    EXPECT_EQ(director->State(), TimelineState::Paused);
    const double pausedAt = director->CurrentTime();
    // The pause comes with the first frame inside the clip, which lies at 1 s or, through
    // rounding, one frame later.
    EXPECT_GE(pausedAt, 1);
    EXPECT_LE(pausedAt, 1 + kDelta);
    Step(5);
    EXPECT_DOUBLE_EQ(director->CurrentTime(), pausedAt);
}

TEST_F(TimelineDirectorTest, MarkersArePassedOnceInOrderAndFoundByLabel) {
    auto& track = AddIntensityTrack({Clip(0, 1, 5)});
    track.markers = {{"start", 0}, {"middle", 0.5}, {"middle", 0.7}};
    // Two markers share this label, and the earlier one is returned.
    EXPECT_EQ(director->FindMarker("middle"), 0.5);
    EXPECT_FALSE(director->FindMarker("nowhere").has_value());
    director->Play();
    // Drops the notices sent by Play, so only markers remain; the clip has no label and adds
    // nothing.
    TimelineTrace().clear();
    // Runs to 0.78 s: past the last marker, but short of the end, where the stop would add notices
    // of its own.
    Step(40);
    EXPECT_EQ(TimelineTrace(), (std::vector<std::string>{"marker:start", "marker:middle", "marker:middle"}));
}

TEST_F(TimelineDirectorTest, LoopingPassesMarkersOnEveryRound) {
    auto& track = AddIntensityTrack({Clip(0, 0.5, 5)});
    track.markers = {{"start", 0}, {"end", 0.5}};
    director->wrapMode = TimelineWrap::Loop;
    director->Play();
    TimelineTrace().clear();
    Step(56);  // 0 .. 1.1 s: round one, the wrap at 0.5, round two, the wrap at 1.0
    // At each wrap the marker at the end comes before the one at 0 of the next round. The third
    // round has only reached 0.1 s, so it adds a start without an end.
    EXPECT_EQ(TimelineTrace(), (std::vector<std::string>{"marker:start", "marker:end", "marker:start", "marker:end",
                                                         "marker:start"}));
}

TEST_F(TimelineDirectorTest, EvaluateShowsAPausedMomentWithoutAdvancing) {
    IntensityClip rising = Clip(0, 2, 4);
    rising.easeIn = 2;
    AddIntensityTrack({rising});
    director->Play();
    // At 0 the eased clip has no weight, so this frame records the light's 2 and leaves it
    // unchanged.
    Step();
    director->Pause();
    director->SetTime(1);
    // Mixes the time just set at once, with no frame in between: half of 4 and half of the
    // recorded 2 make 3.
    director->Evaluate();
    EXPECT_FLOAT_EQ(light->intensity, 0.5f * 4 + 0.5f * 2);
    EXPECT_DOUBLE_EQ(director->CurrentTime(), 1);
    EXPECT_EQ(director->State(), TimelineState::Paused);
}

TEST_F(TimelineDirectorTest, TrackOfAnotherKindOfBindingDoesNothing) {
    // The Stage object carries no Light, so its mixer exists but is not asked to mix.
    auto& wrong = AddIntensityTrack({Clip(0, 1, 5)}, &director->Owner());
    // Bound to the object rather than to the component; the Light is found on it.
    auto& byObject = AddIntensityTrack({Clip(0, 1, 6)}, &light->Owner());
    auto& muted = AddIntensityTrack({Clip(0, 1, 7)});
    muted.muted = true;
    director->Play();
    Step();
    EXPECT_EQ(MixerOf<IntensityMixer>(wrong).frames, 0);
    EXPECT_EQ(MixerOf<IntensityMixer>(byObject).frames, 1);
    // A muted track gets no mixer at all, so its 7 never reaches the light.
    EXPECT_EQ(director->MixerOf(muted), nullptr);
    EXPECT_FLOAT_EQ(light->intensity, 6);
}

TEST_F(TimelineDirectorTest, SwitchingTheDirectorOffStopsAndPutsBack) {
    AddIntensityTrack({Clip(0, 1, 5)});
    director->Play();
    Step();
    engine.Destroy(&director->Owner());
    // Read straight after Destroy without a step, so the stop and the restored light must come
    // from the call itself.
    EXPECT_EQ(director->State(), TimelineState::Stopped);
    EXPECT_FLOAT_EQ(light->intensity, 2);
}

TEST_F(TimelineDirectorTest, AFailingMixerIsLoggedAndTheOthersGoOn) {
    // Covers time 0 and neither jumps nor pauses, so the exception is its only effect.
    JumpClip failing = Jump(0, 1, -1);
    failing.templateBehaviour.fail = true;
    AddJumpTrack({failing});
    AddIntensityTrack({Clip(0, 1, 5)});
    director->Play();
    // A single frame, because the list of errors below must hold exactly one entry.
    Step();
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"[TIMELINE] Exception in OnFrameStep of JumpTrack 'Time' on 'Stage': the clip failed"}));
    // The light's track was added after the failing one and still ran in the same frame.
    EXPECT_FLOAT_EQ(light->intensity, 5);
}

}  // namespace
}  // namespace hb::test
