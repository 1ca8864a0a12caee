/*
 * Checks how strongly a clip counts at a given timeline time and which time inside the clip is
 * shown. The table samples one clip on its own, so its weights come from eases, extrapolation and
 * the options that the clip allows. The last test adds a neighbour: ExtrapolationWindows first
 * decides which clip fills the gap between two, and SampleClip then takes the window of the clip
 * being sampled.
 */
#include "engine/timeline/ClipWeights.h"

#include <gtest/gtest.h>

#include "tests/engine/timeline/TestTracks.h"

namespace hb::test {
namespace {

// One clip from 1 s to 3 s easing in over 0.5 s and out over 1 s.
IntensityClip Clip(Extrapolation pre = Extrapolation::None, Extrapolation post = Extrapolation::None) {
    IntensityClip c;
    c.start = 1;
    c.duration = 2;
    c.easeIn = 0.5;
    c.easeOut = 1;
    c.preExtrapolation = pre;
    c.postExtrapolation = post;
    return c;
}

struct WeightCase {
    const char* label;
    IntensityClip clip;
    double time;
    float weight;
    // Checked for weight 0 as well: outside a clip without extrapolation it stays at the nearer
    // end, 0 before and 2 after.
    double localTime;
};

std::ostream& operator<<(std::ostream& out, const WeightCase& c) { return out << c.label; }

class ClipWeightTest : public ::testing::TestWithParam<WeightCase> {};

TEST_P(ClipWeightTest, WeightAndLocalTime) {
    const WeightCase& c = GetParam();
    // A default window sets no limit from neighbouring clips, so the result depends on the clip
    // alone.
    const ClipSample s = SampleClip(c.clip, c.time, ClipWindow{});
    EXPECT_NEAR(s.weight, c.weight, 1e-6f);
    EXPECT_NEAR(s.localTime, c.localTime, 1e-9);
}

// Asks for extrapolation, clip-in and speed in each case, so that a difference between two rows
// can come from the allowed options alone.
IntensityClip WithOptions(ClipOptions allowed) {
    IntensityClip c = Clip(Extrapolation::Hold, Extrapolation::Hold);
    c.clipIn = 0.5;
    c.speed = 2;
    c.allowed = allowed;
    return c;
}

// The clip covers 1 s to 3 s. At 1.25 it is 0.25 s into an ease of 0.5 s, so the weight is 0.5; at
// 2.5 half of the last second is left, again 0.5. Outside, times fold back into the 2 s: looping
// turns -0.5 into 1.5 and 2.5 into 0.5, and ping-pong turns 3.5 into 4 - 3.5 = 0.5. Continue does
// not fold, so 4 s gives 3.
const WeightCase kWeights[] = {
    {"BeforeWithoutExtrapolation", Clip(), 0.5, 0, 0},
    {"EasingIn", Clip(), 1.25, 0.5f, 0.25},
    {"Full", Clip(), 2, 1, 1},
    {"EasingOut", Clip(), 2.5, 0.5f, 1.5},
    {"AtTheEnd", Clip(), 3, 0, 2},
    {"AfterWithoutExtrapolation", Clip(), 3.5, 0, 2},
    {"HoldAfter", Clip(Extrapolation::None, Extrapolation::Hold), 3.5, 1, 2},
    {"ExtrapolatedSideHasNoEase", Clip(Extrapolation::None, Extrapolation::Hold), 2.5, 1, 1.5},
    {"HoldBefore", Clip(Extrapolation::Hold), 0.5, 1, 0},
    {"LoopBefore", Clip(Extrapolation::Loop), 0.5, 1, 1.5},
    {"LoopAfter", Clip(Extrapolation::None, Extrapolation::Loop), 3.5, 1, 0.5},
    {"PingPongAfter", Clip(Extrapolation::None, Extrapolation::PingPong), 4.5, 1, 0.5},
    {"ContinueAfter", Clip(Extrapolation::None, Extrapolation::Continue), 4, 1, 3},
    {"ClipInAndSpeed", WithOptions(ClipOptions::All), 2, 1, 0.5 + 1 * 2},
    {"NoOptionsIgnoreEaseClipInAndSpeed", WithOptions(ClipOptions::None), 1.25, 1, 0.25},
    {"NoOptionsIgnoreExtrapolation", WithOptions(ClipOptions::None), 3.5, 0, 2},
};

INSTANTIATE_TEST_SUITE_P(Clips, ClipWeightTest, ::testing::ValuesIn(kWeights),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

TEST(ClipWeightsTest, LocalDurationCountsClipInAndSpeed) {
    // Two seconds at double speed use 4 s of content, and the clip-in adds 0.5, giving 4.5. With
    // blending alone allowed both are ignored and the plain 2 s remain.
    EXPECT_DOUBLE_EQ(LocalDuration(WithOptions(ClipOptions::All)), 0.5 + 2 * 2);
    EXPECT_DOUBLE_EQ(LocalDuration(WithOptions(ClipOptions::Blending)), 2);
}

TEST(ClipWeightsTest, GapsBelongToTheClipBeforeWhenItExtrapolates) {
    IntensityClip first;
    first.start = 0;
    first.duration = 1;
    IntensityClip second;
    second.start = 3;
    second.duration = 1;
    second.preExtrapolation = Extrapolation::Hold;
    // Windows come back in the order of this list and not in time order: windows[0] is for the
    // second clip and windows[1] for the first.
    const std::vector<const TrackClip*> clips = {&second, &first};  // listed out of time order

    // The gap runs from 1 s to 3 s. The first clip does not extrapolate yet, so the second one's
    // hold reaches back over the gap, but no further.
    auto windows = ExtrapolationWindows(clips);
    EXPECT_FLOAT_EQ(SampleClip(second, 2, windows[0]).weight, 1);
    EXPECT_FLOAT_EQ(SampleClip(second, 0.5, windows[0]).weight, 0);  // inside the first clip

    first.postExtrapolation = Extrapolation::Hold;
    // The windows were worked out from the old settings, so they must be computed again after a
    // clip changes. Both clips now want the gap and the earlier one gets it.
    windows = ExtrapolationWindows(clips);
    EXPECT_FLOAT_EQ(SampleClip(second, 2, windows[0]).weight, 0);
    EXPECT_FLOAT_EQ(SampleClip(first, 2, windows[1]).weight, 1);
    EXPECT_FLOAT_EQ(SampleClip(first, 3.5, windows[1]).weight, 0);  // the second clip has begun
}

}  // namespace
}  // namespace hb::test
