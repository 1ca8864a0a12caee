// A recording's payload: every frame's delta and input read back bit for bit, few bytes
// for frames where nothing changed, and every cut-short or altered payload refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/replay/FrameRecording.h"

namespace hb::test {
namespace {

std::vector<InputFrame> SomeFrames() {
    std::vector<InputFrame> frames(6);
    for (auto& f : frames) {
        f.screenWidth = 1280;
        f.screenHeight = 720;
    }
    frames[1].held.set(static_cast<size_t>(Key::W));
    frames[1].down.set(static_cast<size_t>(Key::W));
    frames[1].mousePresent = true;
    frames[1].mousePosition = {640.25f, 360.5f};
    frames[2] = frames[1];
    frames[2].down.reset();
    frames[2].buttonDown[0] = frames[2].buttonHeld[0] = true;
    frames[2].wheel = {0, 1};
    frames[2].text = "ab";
    frames[2].touches = {Touch{3, {10, 20}, {1, -1}, TouchPhase::Moved}};
    frames[3] = frames[2];
    frames[3].down.reset();
    frames[3].buttonDown[0] = false;
    frames[3].text.clear();
    frames[3].touches.clear();
    frames[3].pad[0] = -0.5f;
    frames[3].screenWidth = 1920;
    frames[4] = frames[3];
    frames[5] = frames[4];
    frames[5].held.reset();
    frames[5].up.set(static_cast<size_t>(Key::W));
    return frames;
}

FrameRecording Record(const std::vector<InputFrame>& frames, const std::vector<float>& deltas) {
    FrameRecording r;
    r.seed = 77;
    r.realTime = 12.5;
    r.gameTime = 3.25;
    r.finalStateHash = 0x0123456789abcdefull;
    for (size_t i = 0; i < frames.size(); ++i) r.AddFrame(deltas[i], frames[i]);
    return r;
}

TEST(FrameRecordingTest, PlaysBackEveryFrameAsItWasRecorded) {
    const std::vector<InputFrame> frames = SomeFrames();
    const std::vector<float> deltas = {1.0f / 60, 1.0f / 60, 0.021f, 1.0f / 60, 1.0f / 60, 1.0f / 60};
    const FrameRecording read = FrameRecording::Decode(Record(frames, deltas).Encode());
    EXPECT_EQ(read.seed, 77u);
    EXPECT_EQ(read.realTime, 12.5);
    EXPECT_EQ(read.gameTime, 3.25);
    EXPECT_EQ(read.finalStateHash, 0x0123456789abcdefull);
    ASSERT_EQ(read.FrameCount(), 6);
    FrameRecording::Cursor cursor(read);
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cursor.NextDelta(), deltas[i]);
        EXPECT_TRUE(cursor.NextInput() == frames[i]);
    }
    EXPECT_TRUE(cursor.AtEnd());
}

TEST(FrameRecordingTest, AMinuteOfEqualFramesTakesAFewBytes) {
    const InputFrame still = SomeFrames()[4];
    FrameRecording r;
    for (int i = 0; i < 3600; ++i) r.AddFrame(1.0f / 60, still);
    // One byte a frame for the input, one run for the deltas.
    EXPECT_LT(r.Encode().size(), 3600u + 100u);
}

TEST(FrameRecordingTest, ACutOrAlteredPayloadIsRefused) {
    const std::vector<InputFrame> frames = SomeFrames();
    const std::string payload = Record(frames, std::vector<float>(frames.size(), 0.02f)).Encode();
    for (size_t length = 0; length < payload.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW((void)FrameRecording::Decode(payload.substr(0, length)), FrameRecordingError);
    }
    EXPECT_THROW((void)FrameRecording::Decode(payload + '\0'), FrameRecordingError);
    std::string longer = payload;
    longer[28] = '\x07';  // the frame count: one more frame than the deltas cover
    EXPECT_THROW((void)FrameRecording::Decode(longer), FrameRecordingError);
}

// A count of ten varint bytes past 64 bits is damage, not the number its low bits make.
TEST(FrameRecordingTest, ANumberWiderThanSixtyFourBitsIsRefused) {
    std::string payload = FrameRecording().Encode();
    ASSERT_EQ(payload.size(), 31u);  // seed, clocks and hash, then no frames, runs or input
    payload.replace(28, 1, std::string(9, '\x80') + '\x02');
    EXPECT_THROW((void)FrameRecording::Decode(payload), FrameRecordingError);
}

}  // namespace
}  // namespace hb::test
