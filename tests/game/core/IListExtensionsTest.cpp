/*
 * Checks stepping through a list by index, shuffling, and picking elements by weight. The stepping
 * tests run from a table of cases, while the random ones seed the shared generator first, so that
 * their counts and orders come out the same on each run. Weighted picks take the sum of the
 * weights from the caller, and several tests explore what follows when that sum is zero, too
 * large, or given with an empty list. The last test seeds through a new engine instead of the
 * generator itself.
 */
#include "game/core/IListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

// One step over a list of three: the direction, the index before, whether wrapping is on, then the
// index and the answer expected after.
struct StepCase {
    const char* name;
    bool forward;
    int start;
    bool wrap;
    int expectedIndex;
    bool expectedAnswer;
};

// Lets GoogleTest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const StepCase& c) { return out << c.name; }

class StepCases : public ::testing::TestWithParam<StepCase> {};

// The index is passed by reference and moved in place, and the answer tells whether a step was
// made.
TEST_P(StepCases, StepsWithAndWithoutWrap) {
    const auto& c = GetParam();
    std::vector<int> list{10, 20, 30};
    int index = c.start;
    bool answer = c.forward ? IListExtensions::Next(list, index, c.wrap) : IListExtensions::Prev(list, index, c.wrap);
    EXPECT_EQ(answer, c.expectedAnswer);
    EXPECT_EQ(index, c.expectedIndex);
}

// From index 2 a step forward goes to 0 and answers true with wrap on; with wrap off the index
// stays 2 and the answer is false. Going back from 0 mirrors this.
INSTANTIATE_TEST_SUITE_P(IListExtensions, StepCases,
                         ::testing::Values(StepCase{"NextMovesOn", true, 0, false, 1, true},
                                           StepCase{"NextWrapsToTheFirst", true, 2, true, 0, true},
                                           StepCase{"NextStopsAtTheLast", true, 2, false, 2, false},
                                           StepCase{"PrevMovesBack", false, 1, false, 0, true},
                                           StepCase{"PrevWrapsToTheLast", false, 0, true, 2, true},
                                           StepCase{"PrevStopsAtTheFirst", false, 0, false, 0, false}),
                         CaseName());

// Wrapping is on, yet there is no element to wrap to. Even an index that was out of range, 5, must
// come back unchanged.
TEST(IListExtensions, EmptyListAnswersFalseAndKeepsTheIndex) {
    std::vector<int> empty;
    int index = 5;
    EXPECT_FALSE(IListExtensions::Next(empty, index, true));
    EXPECT_FALSE(IListExtensions::Prev(empty, index, true));
    EXPECT_EQ(index, 5);
}

TEST(IListExtensions, ShuffleIsAPermutationAndLeavesTheListAlone) {
    EXPECT_TRUE(IListExtensions::Shuffle(std::vector<int>{}).empty());
    EXPECT_EQ(IListExtensions::Shuffle(std::vector<int>{7}), std::vector<int>{7});
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    Random::InitState(3);
    auto shuffled = IListExtensions::Shuffle(list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The source list is ascending, so the sorted result equals it only if no value was lost or
    // repeated.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
}

// With weights 1, 0, 2 of 3, about 1000 of the 3000 draws should land on index 0 and 2000 on index
// 2. The bounds 800 and 1700 leave room for scatter, but the zero weight must get exactly none.
TEST(IListExtensions, IntegerWeightsSelectInProportionAndNeverPickZeroWeight) {
    std::vector<int> weights{1, 0, 2};
    auto weightOf = [](int w) { return w; };
    Random::InitState(11);
    std::vector<int> hits(3);
    for (int i = 0; i < 3000; ++i) ++hits[static_cast<size_t>(IListExtensions::WeightedSelectionIndex(weights, 3, weightOf))];
    EXPECT_EQ(hits[1], 0);
    EXPECT_GT(hits[0], 800);
    EXPECT_GT(hits[2], 1700);
}

// The running sums are 1, 1, 3. A draw of 1 equals the first two, and a pick needs a sum above the
// draw, so it passes both and lands on index 2.
TEST(IListExtensions, DrawExactlyOnARunningSumSelectsTheNextElement) {
    // With weights [1, 0, 2] and sum 3 the draws 0, 1, 2 map to 0, 2, 2; find seeds that
    // produce each draw and check the mapping through the real generator.
    std::vector<int> weights{1, 0, 2};
    auto weightOf = [](int w) { return w; };
    for (int draw = 0; draw < 3; ++draw) {
        for (uint32_t seed = 0; seed < 1000; ++seed) {
            Random::InitState(seed);
            if (Random::Range(0, 3) != draw) continue;
            // Seeding again rewinds the generator, so the selection consumes the very draw just
            // seen.
            Random::InitState(seed);
            SCOPED_TRACE(draw);
            EXPECT_EQ(IListExtensions::WeightedSelectionIndex(weights, 3, weightOf), draw == 0 ? 0 : 2);
            break;
        }
    }
}

TEST(IListExtensions, SelectionErrors) {
    auto weightOf = [](int w) { return w; };
    auto weightOfF = [](float w) { return w; };
    std::vector<int> none;
    // The list has an element, so the zero sum is the only thing wrong with the first call.
    std::vector<float> floats{1.0f};
    try {
        IListExtensions::WeightedSelectionIndex(floats, 0.0f, weightOfF);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "WeightSum should be a positive value");
        EXPECT_EQ(e.ParamName(), "weightSum");
    }
    // Both the list and the sum are bad here; the argument error shows that the sum is checked
    // before emptiness.
    EXPECT_THROW(IListExtensions::WeightedSelectionIndex(none, 0, weightOf), ArgumentError);
    try {
        IListExtensions::WeightedSelectionIndex(none, 4, weightOf);
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Cannot perform selection on an empty collection");
    }
    // Weights [1, 1] with a claimed sum of 5: high draws run off the end.
    std::vector<int> ones{1, 1};
    // Draws 0 and 1 pick an element and the other three of five fail, so about 120 of 200 seeds
    // should throw; 80 is a loose lower bound.
    int exceeded = 0;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        Random::InitState(seed);
        try {
            IListExtensions::WeightedSelectionIndex(ones, 5, weightOf);
        } catch (const ArgumentError& e) {
            EXPECT_STREQ(e.what(), "Weighted selection exceeded indexable range. Is your weightSum correct?");
            ++exceeded;
        }
    }
    EXPECT_GT(exceeded, 80);  // draws 2, 3 and 4 of 0..4
}

// The first weight is zero, so each draw must give the second element.
TEST(IListExtensions, FloatWeightsUseTheGivenSum) {
    std::vector<float> weights{0.0f, 2.5f};
    auto weightOf = [](float w) { return w; };
    for (int i = 0; i < 50; ++i) EXPECT_EQ(IListExtensions::WeightedSelection(weights, 2.5f, weightOf), 2.5f);
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

TEST(IListExtensions, FloatSelectionsRepeatWithTheEngineSeed) {
    std::vector<float> weights{1.0f, 1.0f, 1.0f, 1.0f};
    auto weightOf = [](float w) { return w; };
    // Each run builds its own engine, whose seed option restarts the generator. The selection
    // takes no generator, so equal picks show that it draws from the engine's.
    auto run = [&](uint32_t seed) {
        Engine engine(EngineOptions{.seed = seed});
        std::vector<int> picks;
        for (int i = 0; i < 32; ++i) picks.push_back(IListExtensions::WeightedSelectionIndex(weights, 4.0f, weightOf));
        return picks;
    };
    EXPECT_EQ(run(9), run(9));
    EXPECT_NE(run(9), run(10));
}

}  // namespace
}  // namespace hb::test
