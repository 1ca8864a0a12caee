// A recorded ride reads back as the very samples it was made of, to a centimetre and a
// 65536th of a turn, and is played back between them: positions and headings interpolated,
// the pace of the nearer sample, standing at the end.
#include "game/replay/RideRecording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <ostream>

#include "engine/replay/Bytes.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

// Encodes rides, decodes them and checks the samples, the poses and speeds played back between
// them, the size on disk and the payloads that are refused. Ride wraps a list of samples in fixed
// values for the other fields, so each case only has to name its samples. The pose tests also go
// through Encode and Decode first, so they see what a replay read from disk would show. Payload
// writes a ride by hand for contents that Encode would not produce.
RideRecording Ride(std::vector<RideSample> samples) {
    RideRecording ride;
    ride.horseIndex = 2;
    ride.decorations = 0b0100101;
    ride.stars = 3;
    ride.seconds = 41.25f;
    ride.checkpointSeconds = {7.5f, 19.05f, 41.2f};
    ride.samples = std::move(samples);
    return ride;
}

struct SamplesCase {
    const char* name;
    std::vector<RideSample> samples;
    friend std::ostream& operator<<(std::ostream& out, const SamplesCase& c) { return out << c.name; }
};

// Values fall between the steps on purpose: 0.004 m is under half a centimetre and rounds to 0. A
// heading of 359.999 is nearest to a full turn and so comes back as 0, which the wrapping angle
// must handle.
const SamplesCase kSamples[] = {
    {"None", {}},
    {"StandingAtTheStart", {{{0, 0.02f, -55}, 0, Gait::Stand}}},
    {"AGallopOneWay",
     {{{0.004f, 0, -55}, 0, Gait::Gallop},
      {{0.3f, 0, -54.45f}, 1.5f, Gait::Gallop},
      {{0.61f, 0.1f, -53.9f}, 3, Gait::Gallop}}},
    {"HeadingsAcrossNorth",
     {{{0, 0, 0}, 358, Gait::Trot}, {{0, 0, 1}, 2, Gait::Trot}, {{0, 0, 2}, 359.999f, Gait::Trot}}},
    {"AJumpAndAFall",
     {{{1, 0, 1}, 90, Gait::Gallop, true, false},
      {{1.5f, 0.8f, 1}, 90, Gait::Gallop, true, false},
      {{2, 0, 1}, 90, Gait::Stand, false, true}}},
    // A respawn far away: the step does not fit a short number and is written in full.
    {"ALongJump", {{{-120.37f, -3, 95.5f}, 180, Gait::Walk}, {{20000, 1500, -20000}, 270.5f, Gait::Walk}}},
};

class RideRecordingSamplesTest : public ::testing::TestWithParam<SamplesCase> {};

TEST_P(RideRecordingSamplesTest, ReadBackAsTheQuantisedSamples) {
    const RideRecording ride = Ride(GetParam().samples);
    const RideRecording back = RideRecording::Decode(ride.Encode());
    EXPECT_EQ(back.horseIndex, ride.horseIndex);
    EXPECT_EQ(back.decorations, ride.decorations);
    EXPECT_EQ(back.stars, ride.stars);
    // Times are compared exactly, unlike positions: 19.05 has no exact float, but the same float
    // must come back.
    EXPECT_EQ(back.seconds, ride.seconds);
    EXPECT_EQ(back.checkpointSeconds, ride.checkpointSeconds);
    ASSERT_EQ(back.samples.size(), ride.samples.size());
    for (size_t i = 0; i < ride.samples.size(); ++i) {
        SCOPED_TRACE(i);
        const RideSample& was = ride.samples[i];
        const RideSample& is = back.samples[i];
        EXPECT_EQ(is, RideRecording::Quantised(was));
        // Half a centimetre is the most that rounding to a whole one can change.
        EXPECT_NEAR(is.position.x, was.position.x, 0.005f);
        EXPECT_NEAR(is.position.y, was.position.y, 0.005f);
        EXPECT_NEAR(is.position.z, was.position.z, 0.005f);
        // Half of 360 / 65536 degrees is about 0.0027. DeltaAngle takes the short way round, so
        // 359.999 and 0 differ by 0.001 and not by almost 360.
        EXPECT_NEAR(std::fabs(math::DeltaAngle(is.yaw, was.yaw)), 0.0f, 0.003f);
        EXPECT_EQ(is.gait, was.gait);
        EXPECT_EQ(is.airborne, was.airborne);
        EXPECT_EQ(is.down, was.down);
    }
    // Decoding is exact: encoding the decoded ride gives the same bytes.
    EXPECT_EQ(back.Encode(), ride.Encode());
}

INSTANTIATE_TEST_SUITE_P(EveryRide, RideRecordingSamplesTest, ::testing::ValuesIn(kSamples), CaseName());

struct PoseCase {
    const char* name;
    float seconds;
    Vector3 position;
    float yaw;
    Gait gait;
    bool ended;
    friend std::ostream& operator<<(std::ostream& out, const PoseCase& c) { return out << c.name; }
};

// Samples at 0, 0.05, 0.1 and 0.15 s: a trot along z turning across north, then a gallop.
const std::vector<RideSample> kLine = {{{0, 0, 0}, 350, Gait::Trot},
                                       {{0, 0, 1}, 10, Gait::Trot},
                                       {{0, 0.5f, 2}, 20, Gait::Gallop},
                                       {{0, 0, 4}, 20, Gait::Gallop}};

// At 0.04 s the pose is 0.8 of the way from the first sample to the second: z = 0.8 and a heading
// of 350 + 0.8 * 20 = 366, which is 6. At 0.09 s it is 0.8 into the next step, so the height is
// 0.4 and the pace is already that of the third sample. From the last sample on the horse stands,
// although that sample was a gallop.
const PoseCase kPoses[] = {
    {"BeforeTheStart", -1, {0, 0, 0}, 350, Gait::Trot, false},
    {"OnTheFirstSample", 0, {0, 0, 0}, 350, Gait::Trot, false},
    {"HalfwayAcrossNorth", 0.025f, {0, 0, 0.5f}, 0, Gait::Trot, false},
    {"NearerTheSecond", 0.04f, {0, 0, 0.8f}, 6, Gait::Trot, false},
    {"NearerTheThirdTakesItsPace", 0.09f, {0, 0.4f, 1.8f}, 18, Gait::Gallop, false},
    {"OnALaterSample", 0.1f, {0, 0.5f, 2}, 20, Gait::Gallop, false},
    {"OnTheLastSample", 0.15f, {0, 0, 4}, 20, Gait::Stand, true},
    {"LongAfterTheEnd", 60, {0, 0, 4}, 20, Gait::Stand, true},
};

class RidePoseTest : public ::testing::TestWithParam<PoseCase> {};

TEST_P(RidePoseTest, IsInterpolatedBetweenTheSamplesAroundIt) {
    const PoseCase& c = GetParam();
    const RideRecording ride = RideRecording::Decode(Ride(kLine).Encode());
    const std::optional<RidePose> pose = ride.PoseAt(c.seconds);
    ASSERT_TRUE(pose);
    EXPECT_NEAR(pose->position.x, c.position.x, 1e-4f);
    EXPECT_NEAR(pose->position.y, c.position.y, 1e-4f);
    EXPECT_NEAR(pose->position.z, c.position.z, 1e-4f);
    const float yaw = math::ToEuler(pose->rotation).y;
    // Compared as an angle, because the rotation may give -10 where the case says 350. The
    // tolerance leaves room for the rounding of the stored headings.
    EXPECT_NEAR(std::fabs(math::DeltaAngle(yaw, c.yaw)), 0.0f, 0.05f) << yaw;
    EXPECT_EQ(pose->gait, c.gait);
    EXPECT_EQ(pose->ended, c.ended);
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, RidePoseTest, ::testing::ValuesIn(kPoses), CaseName());

TEST(RideRecordingTest, ARideWithoutSamplesHasNoPose) { EXPECT_FALSE(Ride({}).PoseAt(0)); }

TEST(RideRecordingTest, TheSpeedIsTheGroundStepBetweenTheSamples) {
    const RideRecording ride = RideRecording::Decode(Ride(kLine).Encode());
    // One metre in 0.05 s is 20 m/s.
    EXPECT_NEAR(ride.PoseAt(0.01f)->speed, 20.0f, 1e-3f);
    // Two metres in 0.05 s are 40 m/s. The horse also drops by 0.5 m here, and counting that would
    // give about 41.2.
    EXPECT_NEAR(ride.PoseAt(0.12f)->speed, 40.0f, 1e-3f);
    EXPECT_EQ(ride.PoseAt(1)->speed, 0.0f);
}

// A minute at a gallop round a wide curve, with the odd jump: what a ride costs on disk.
TEST(RideRecordingTest, AMinuteOfGallopTakesAFewKilobytes) {
    std::vector<RideSample> samples;
    // The samples are 0.05 s apart, so a minute takes 1200 of them.
    const int count = static_cast<int>(60 * RideRecording::k_SampleRate);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / RideRecording::k_SampleRate;
        // A minute covers 11 radians, about 1.75 turns, so the headings below pass 360 and have to
        // wrap when encoded.
        const float angle = t * 11.0f / 60.0f;  // 11 m/s on a circle of 60 m
        // 12 samples in every 200, which is 0.6 s in the air out of every 10 s.
        const bool jumping = (i % 200) < 12;
        samples.push_back({{60 * std::sin(angle), jumping ? 0.6f : 0.0f, 60 * std::cos(angle)},
                           math::kRad2Deg * angle + 90,
                           Gait::Gallop,
                           jumping,
                           false});
    }
    const size_t bytes = Ride(samples).Encode().size();
    std::cout << "[ RIDE     ] a minute of gallop: " << count << " samples in " << bytes << " bytes\n";
    RecordProperty("bytesPerMinute", static_cast<int>(bytes));
    // 8192 bytes for 1200 samples leave under 7 bytes each, so most steps have to be stored as
    // short differences.
    EXPECT_LT(bytes, 8 * 1024u);
}

struct RefusalCase {
    const char* name;
    std::string payload;
    const char* reason;
    friend std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }
};

// Writes the fields before the samples in the order Decode reads them: no checkpoints, then the
// sample count. `count` goes in as given, whatever `samples` really writes, so a case can make the
// two disagree.
std::string Payload(const std::function<void(ByteWriter&)>& samples, uint32_t count) {
    ByteWriter out;
    out.VarI32(0);
    out.U8(0);
    out.VarI32(3);
    out.F32(12);
    out.VarU32(0);
    out.VarU32(count);
    samples(out);
    return out.Take();
}

// Needs `kLine` above it and is needed by `kRefusals` below: objects at namespace scope in one
// file are initialised in the order they are defined.
const std::string kWhole = Ride(kLine).Encode();

// The hand-made samples are four zero numbers followed by a pace byte that no ride has. The case
// with too many samples writes none, yet is not called truncated, so the count is checked before
// any sample is read. Five bytes of seven bits each make 35 bits, more than the 32 allowed.
const RefusalCase kRefusals[] = {
    {"Empty", "", "truncated"},
    {"CutInTheSamples", kWhole.substr(0, kWhole.size() - 3), "truncated"},
    {"BytesAfterTheRide", kWhole + "x", "bytes after the ride"},
    {"AnUnknownFlag", Payload([](ByteWriter& o) { o.VarI32(0), o.VarI32(0), o.VarI32(0), o.VarI32(0), o.U8(32); }, 1),
     "an unknown pace"},
    {"AGaitPastTheGallop", Payload([](ByteWriter& o) { o.VarI32(0), o.VarI32(0), o.VarI32(0), o.VarI32(0), o.U8(5); }, 1),
     "an unknown pace"},
    {"MoreSamplesThanAnyRide", Payload([](ByteWriter&) {}, static_cast<uint32_t>(RideRecording::k_MaxSamples + 1)),
     "too many samples"},
    {"ANumberOverThirtyTwoBits", Payload([](ByteWriter& o) { o.Raw("\xff\xff\xff\xff\x7f"); }, 1),
     "a number does not fit 32 bits"},
};

class RideRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RideRefusalTest, IsNotTakenForARide) {
    // Caught by hand instead of with EXPECT_THROW, so that the text can be compared too; an
    // exception of another type passes through and fails the test.
    try {
        (void)RideRecording::Decode(GetParam().payload);
        FAIL() << "decoded";
    } catch (const RecordingFormatError& error) {
        EXPECT_STREQ(error.what(), GetParam().reason);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRefusal, RideRefusalTest, ::testing::ValuesIn(kRefusals), CaseName());

}  // namespace
}  // namespace hb::test
