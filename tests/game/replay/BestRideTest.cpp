// A level's best ride is replaced only by a better finish: more stars, or as many in less
// time. A worse or equal ride leaves it as it was, byte for byte.
#include "game/replay/BestRide.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/base/Log.h"
#include "engine/services/FileAccess.h"
#include "game/replay/RecordingFile.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDataDirectory.h"

namespace hb::test {
namespace {

// Offers finishes to a level's best ride and checks which one is on disk afterwards, including
// when a write is cut short, fails or left a ride of another version. Finish builds a small ride
// in which only stars and seconds vary, since the ranking rests on these. Each test offers a first
// ride, then a second, and reads the result back through Load or as raw bytes. The fixture gives
// every test its own data directory and log, so no best ride carries over from one test to the
// next.
RideRecording Finish(int32_t stars, float seconds) {
    RideRecording ride;
    ride.stars = stars;
    ride.seconds = seconds;
    ride.samples = {{{0, 0, 0}, 0, Gait::Stand}, {{0, 0, 0.5f}, 0, Gait::Walk}};
    return ride;
}

// `bestStars` and `bestSeconds` are offered first, then `stars` and `seconds`; `replaced` is what
// the second offer must return.
struct OfferCase {
    const char* name;
    int32_t bestStars;
    float bestSeconds;
    int32_t stars;
    float seconds;
    bool replaced;
    friend std::ostream& operator<<(std::ostream& out, const OfferCase& c) { return out << c.name; }
};

// Stars decide before time: 3 in 45 s beats 2 in 30 s, but 2 in 20 s does not beat 3 in 40 s. With
// equal stars the time must be strictly less, so 30 against 30 changes nothing.
const OfferCase kOffers[] = {
    {"MoreStarsInMoreTime", 2, 30, 3, 45, true},     {"SameStarsInLessTime", 2, 30, 2, 29.9f, true},
    {"SameStarsInTheSameTime", 2, 30, 2, 30, false}, {"SameStarsInMoreTime", 2, 30, 2, 30.1f, false},
    {"FewerStarsInLessTime", 3, 40, 2, 20, false},   {"NoStarsAgainstOne", 1, 50, 0, 10, false},
    {"OneStarAgainstNone", 0, 10, 1, 50, true},
};

class BestRideTest : public ::testing::Test {
protected:
    // The console switch is global, so the destructor turns it back on for the tests that follow.
    BestRideTest() { Log::SetConsoleEnabled(false); }
    ~BestRideTest() override { Log::SetConsoleEnabled(true); }
    TempDataDirectory dir;
    LogCapture log;
};

class BestRideOfferTest : public BestRideTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(BestRideOfferTest, ReplacesTheBestOnlyWithABetterFinish) {
    const OfferCase& c = GetParam();
    // Must succeed, or there would be no file to read on the next line. Even a finish without
    // stars is accepted while the level has no best ride.
    ASSERT_TRUE(BestRide::Offer("Level02", Finish(c.bestStars, c.bestSeconds)));
    const std::string before = files::ReadAll(dir.File("recordings/ride-Level02.rec"));
    EXPECT_EQ(BestRide::Offer("Level02", Finish(c.stars, c.seconds)), c.replaced);
    const std::optional<RideRecording> best = BestRide::Load("Level02");
    ASSERT_TRUE(best);
    EXPECT_EQ(best->stars, c.replaced ? c.stars : c.bestStars);
    EXPECT_EQ(best->seconds, c.replaced ? c.seconds : c.bestSeconds);
    if (!c.replaced) {
        // Equal stars and seconds alone would not show a change in the samples; equal bytes do.
        EXPECT_EQ(files::ReadAll(dir.File("recordings/ride-Level02.rec")), before);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryFinish, BestRideOfferTest, ::testing::ValuesIn(kOffers), CaseName());

TEST_F(BestRideTest, TheFirstFinishOfALevelIsItsBestRide) {
    EXPECT_FALSE(BestRide::Load("Level03"));
    EXPECT_TRUE(BestRide::Offer("Level03", Finish(1, 80)));
    EXPECT_TRUE(files::Exists(dir.File("recordings/ride-Level03.rec")));
    // The time is logged with one decimal, so 80 reads as 80.0.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[REPLAY] A new best ride of Level03: 1 stars in 80.0 s"));
    EXPECT_FALSE(BestRide::Load("Level04")) << "each level has its own";
}

// A game killed while writing a better ride leaves only the writer's temporary file: the
// best ride is still the one written before, and the next finish is judged against it.
TEST_F(BestRideTest, AWriteKilledHalfwayLeavesTheBestRideItWasReplacing) {
    ASSERT_TRUE(BestRide::Offer("Level01", Finish(2, 40)));
    const std::string path = dir.File("recordings/ride-Level01.rec");
    const std::string better = EncodeRecording({"ride", "Level01", RideRecording::k_Version, Finish(3, 30).Encode()});
    // Half of a valid, better recording, under a name with the writer's temporary suffix.
    files::WriteAtomically(path + ".tmp-Xk3q9Z", better.substr(0, better.size() / 2));
    const std::optional<RideRecording> best = BestRide::Load("Level01");
    ASSERT_TRUE(best);
    EXPECT_EQ(best->stars, 2);
    EXPECT_EQ(best->seconds, 40);
    // Refused only because 2 stars in 40 s still stands: had the old ride been lost, this would
    // count as a first finish and be accepted.
    EXPECT_FALSE(BestRide::Offer("Level01", Finish(2, 41)));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(BestRideTest, AFullDiskKeepsTheBestRideThatWasThere) {
    ASSERT_TRUE(BestRide::Offer("Level01", Finish(1, 40)));
    WriteFaults::FailEveryWrite();
    // Offer returns false for a worse ride and for a failed write alike, so the error line below
    // is what tells them apart.
    EXPECT_FALSE(BestRide::Offer("Level01", Finish(3, 30)));
    // The fault lasts until it is disarmed, and the last offer of this test needs a working disk.
    WriteFaults::Disarm();
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[REPLAY] The best ride of Level01 cannot be written: "));
    const std::optional<RideRecording> best = BestRide::Load("Level01");
    ASSERT_TRUE(best);
    EXPECT_EQ(best->stars, 1);
    EXPECT_TRUE(BestRide::Offer("Level01", Finish(3, 30))) << "the next finish tries again";
}

TEST_F(BestRideTest, ARideOfAnotherVersionIsNotShownAndIsReplacedByTheNextFinish) {
    const std::string path = RecordingPath("ride", "Level01");
    // The payload is no ride at all, so the warning about the version shows that the version is
    // judged before the payload is decoded.
    SaveRecording(path, {"ride", "Level01", RideRecording::k_Version + 1, "a later layout"});
    EXPECT_FALSE(BestRide::Load("Level01"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "[REPLAY] The best ride of Level01 is of version 2, not 1"));
    // The poorest of finishes is enough, because a ride that cannot be shown does not compete.
    EXPECT_TRUE(BestRide::Offer("Level01", Finish(0, 90)));
    EXPECT_EQ(BestRide::Load("Level01")->seconds, 90);
}

}  // namespace
}  // namespace hb::test
