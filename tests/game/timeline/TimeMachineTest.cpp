/*
 * Checks how time machine clips steer a timeline: marking a place, jumping to a marker or a time,
 * and pausing. Machine builds the clips, a track hands them to the director, and the tests read
 * back the play head, the state and the log. Some play from the start in frames of 0.02 s; others
 * place the head inside a clip with ProcessAt. A jump is checked after one more Step, when the
 * head stands exactly on its target.
 */
#include "game/timeline/TimeMachine.h"

#include <gtest/gtest.h>

#include "tests/game/timeline/TrackFixture.h"

namespace hb::test {
namespace {

// The one marker argument serves two fields: a Marker clip takes it as its own label and any other
// action as the label to look for. Jumps to a time pass {} for it to reach the later arguments.
TimeMachineClip Machine(double start, double duration, TimeMachineAction action, std::string marker = {},
                        Condition condition = Condition::Always, float toTime = 0) {
    auto clip = ClipAt<TimeMachineClip>(start, duration);
    clip.action = action;
    clip.condition = condition;
    clip.timeToJumpTo = toTime;
    if (action == TimeMachineAction::Marker) clip.markerLabel = std::move(marker);
    else clip.markerToJumpTo = std::move(marker);
    return clip;
}

class TimeMachineTest : public TrackFixture {
protected:
    // Steps until the play head has come back below `mark` from above `from`, at most `frames`.
    bool JumpsBack(double from, double mark, int frames) {
        // Without this the start of a playback, already below mark, would pass for a jump. Each
        // call starts again at false, so a second call needs a whole new loop.
        bool passed = false;
        for (int i = 0; i < frames; ++i) {
            Step();
            const double t = director->CurrentTime();
            // Between the two limits nothing is decided, so a head that only moves forward never
            // yields true.
            if (t >= from) passed = true;
            else if (passed && t < mark) return true;
        }
        return false;
    }
};

TEST_F(TimeMachineTest, AJumpToAMarkerLoopsWhileItsConditionHolds) {
    AddTrack<TimeMachineTrack>({Machine(2, 0.5, TimeMachineAction::Marker, "intro"),
                                Machine(10, 0.5, TimeMachineAction::JumpToMarker, "intro")});
    director->Play();
    // The first pass needs about 500 frames to reach 10 s and the next about 400 from 2 s, so 600
    // covers either. The limit is 9.99 because adding up 0.02 s steps may fall just short of 10.
    EXPECT_TRUE(JumpsBack(9.99, 2.1, 600));
    EXPECT_TRUE(JumpsBack(9.99, 2.1, 600));  // and again
    EXPECT_EQ(director->State(), TimelineState::Playing);
}

TEST_F(TimeMachineTest, JumpsGoToTheFirstMarkerWithTheLabel) {
    AddTrack<TimeMachineTrack>({Machine(3, 0.5, TimeMachineAction::Marker, "loop"),
                                Machine(1, 0.5, TimeMachineAction::Marker, "loop"),
                                Machine(5, 0.5, TimeMachineAction::JumpToMarker, "loop")});
    EXPECT_EQ(director->FindMarker("loop"), std::nullopt);  // track markers are another thing
    // The time lies inside the jump clip, which covers 5 to 5.5 s.
    ProcessAt(5.2);
    Step();
    EXPECT_DOUBLE_EQ(director->CurrentTime(), 3);  // first in track order, not the earliest
}

TEST_F(TimeMachineTest, AJumpWhoseConditionIsNeverIsPassedThrough) {
    // Taken by mistake, the first jump would send the head back to 0 before it could reach 2 s.
    // The second clip shows that the same action does work once its condition is Always.
    AddTrack<TimeMachineTrack>({Machine(1, 0.5, TimeMachineAction::JumpToTime, {}, Condition::Never, 0),
                                Machine(3, 0.5, TimeMachineAction::JumpToTime, {}, Condition::Always, 0.25f)});
    director->Play();
    Step(1 + 100);  // 2 s: through the first clip
    EXPECT_NEAR(director->CurrentTime(), 2, 1e-4);
    ProcessAt(3.1);
    Step();
    // 0.25 has an exact value in both float and double, so the float setting can be compared
    // without a tolerance.
    EXPECT_DOUBLE_EQ(director->CurrentTime(), 0.25);
}

TEST_F(TimeMachineTest, APauseClipPausesAndLogsOncePerProcessedFrame) {
    // The condition is Never and the pause still happens: conditions hold back jumps, not pauses.
    AddTrack<TimeMachineTrack>({Machine(1, 1, TimeMachineAction::Pause, {}, Condition::Never)});
    director->Play();
    // 55 frames would reach 1.1 s, several of them inside the clip, but the first of these pauses
    // the director and so there is one log line.
    Step(1 + 55);
    EXPECT_EQ(director->State(), TimelineState::Paused);
    EXPECT_EQ(log.Count(LogLevel::Info), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Pause"));
    Step(10);
    EXPECT_EQ(log.Count(LogLevel::Info), 1);  // paused: no frames processed
    director->Play();
    // The head still stands inside the clip, so the first processed frame pauses again, and the
    // second step adds no third line.
    Step(2);
    EXPECT_EQ(log.Count(LogLevel::Info), 2);  // the clip still has weight: paused again
    EXPECT_EQ(director->State(), TimelineState::Paused);
}

TEST_F(TimeMachineTest, AJumpToAMissingMarkerWarnsOnceAndPlaysOn) {
    AddTrack<TimeMachineTrack>({Machine(1, 1, TimeMachineAction::JumpToMarker, "nowhere")});
    director->Play();
    // 100 frames carry the head across the whole clip from 1 to 2 s. Some fifty frames look for
    // the marker, yet a single warning is allowed, and the head must not be held up.
    Step(1 + 100);
    EXPECT_NEAR(director->CurrentTime(), 2, 1e-4);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "\"nowhere\""));
}

TEST_F(TimeMachineTest, ClipsAreLabelledByTheirAction) {
    auto& track = AddTrack<TimeMachineTrack>({Machine(0, 1, TimeMachineAction::Marker, "intro"),
                                              Machine(1, 1, TimeMachineAction::JumpToTime, {}, Condition::Always, 2.5f),
                                              Machine(2, 1, TimeMachineAction::JumpToTime, {}, Condition::Always, 10),
                                              Machine(3, 1, TimeMachineAction::JumpToMarker, "intro"),
                                              Machine(4, 1, TimeMachineAction::Pause)});
    // The labels are read only after Play, as the director's start is what fills them in.
    director->Play();
    EXPECT_EQ(track.clips[0].displayName, "\u25CF intro");
    // Times are written without trailing zeros: 2.5 and, below, 10.
    EXPECT_EQ(track.clips[1].displayName, "\u21A9 2.5");
    EXPECT_EQ(track.clips[2].displayName, "\u21A9 10");
    EXPECT_EQ(track.clips[3].displayName, "\u21A9\uFE0E  intro");
    EXPECT_EQ(track.clips[4].displayName, "||");
}

TEST_F(TimeMachineTest, TheClipsSettingsOverrideItsTemplate) {
    auto clip = Machine(1, 1, TimeMachineAction::JumpToTime, {}, Condition::Never, 0);
    // The template is set to the opposite of the clip in both fields, so a value taken from the
    // wrong side cannot pass unnoticed.
    clip.templateBehaviour.condition = Condition::Always;
    clip.templateBehaviour.action = TimeMachineAction::Pause;
    auto behaviour = clip.CreateBehaviour();
    // Only a reference into behaviour, which must stay alive for as long as made is used.
    auto& made = static_cast<TimeMachineBehaviour&>(*behaviour);
    EXPECT_EQ(made.action, TimeMachineAction::JumpToTime);
    EXPECT_FALSE(made.ConditionMet());
}

}  // namespace
}  // namespace hb::test
