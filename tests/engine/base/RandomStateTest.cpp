// Each engine owns its random state: every engine starts from its seed, and one made
// inside another's lifetime leaves the other's sequence where it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"

namespace hb::test {
namespace {

std::vector<uint32_t> Draw(int count) {
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::NextUInt());
    return out;
}

TEST(RandomState, EveryEngineStartsFromItsSeed) {
    std::vector<uint32_t> fresh;
    {
        Engine engine(EngineOptions{.seed = 42});
        fresh = Draw(8);
        EXPECT_EQ(Random::Seed(), 42u);
    }
    Random::InitState(7);  // whatever came before
    Engine engine(EngineOptions{.seed = 42});
    EXPECT_EQ(Draw(8), fresh);
}

TEST(RandomState, ASecondEngineLeavesTheFirstOnesSequenceAlone) {
    Engine outer(EngineOptions{.seed = 42});
    std::vector<uint32_t> expected;
    {
        Engine reference(EngineOptions{.seed = 42});
        expected = Draw(6);
    }
    std::vector<uint32_t> got = Draw(3);
    {
        Engine inner(EngineOptions{.seed = 42});
        EXPECT_EQ(Draw(5), (std::vector<uint32_t>(expected.begin(), expected.begin() + 5)));
    }
    for (uint32_t v : Draw(3)) got.push_back(v);
    EXPECT_EQ(got, expected);
}

TEST(RandomState, TheSecondStreamFollowsTheSeedToo) {
    auto draws = [](uint32_t seed) {
        Engine engine(EngineOptions{.seed = seed});
        std::vector<double> out;
        for (int i = 0; i < 4; ++i) out.push_back(Random::SecondStream().NextDouble());
        return out;
    };
    EXPECT_EQ(draws(5), draws(5));
    EXPECT_NE(draws(5), draws(6));
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

// A launch without a seed plays a game of its own and says which, so it can be replayed.
TEST(RunSeed, WithoutASeedEachRunDrawsAFreshOneAndLogsIt) {
    LogCapture log;
    const LogLevel level = Log::GetLevel();
    Log::SetLevel(LogLevel::Debug);
    std::vector<uint32_t> seeds;
    for (int run = 0; run < 3; ++run) seeds.push_back(ChooseRunSeed(std::nullopt));
    Log::SetLevel(level);
    // Three equal draws of 32 random bits would mean the source is not random.
    EXPECT_FALSE(seeds[0] == seeds[1] && seeds[1] == seeds[2]);
    std::vector<std::string> expected;
    for (uint32_t seed : seeds) expected.push_back("random seed: " + std::to_string(seed));
    EXPECT_EQ(log.Texts(LogLevel::Debug), expected);
}

TEST(RunSeed, AGivenSeedIsKept) {
    LogCapture log;
    const LogLevel level = Log::GetLevel();
    Log::SetLevel(LogLevel::Debug);
    EXPECT_EQ(ChooseRunSeed(7u), 7u);
    Log::SetLevel(level);
    EXPECT_EQ(log.Texts(LogLevel::Debug), std::vector<std::string>{"random seed: 7"});
}

}  // namespace
}  // namespace hb::test
