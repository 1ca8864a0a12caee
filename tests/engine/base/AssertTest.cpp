/*
 * Checks that failed assertions end the process with a message that helps, and that misuse of the
 * content helpers is caught that way. The tests that expect death are skipped in builds without
 * assertions, while the evaluation test runs in both kinds.
 */
#include "engine/base/Assert.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/content/ContentReadContext.h"
#include "engine/content/TypeRegistry.h"

namespace hb::test {
namespace {

struct Hinted {
    int value = 0;
};

class AssertDeathTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HB_ASSERTIONS) GTEST_SKIP() << "assertions are off in this build (NDEBUG); the debug and sanitizer builds run these";
        // This style runs each death test in a freshly started process, not in a plain fork of one
        // that may hold threads.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(AssertDeathTest, AFailedCheckNamesItsPlaceMessageAndCondition) {
    const int lives = 0;
    EXPECT_DEATH(HB_ASSERT(lives > 0, "a horse has lives left"),
                 "Assertion failed at .*AssertTest\\.cpp:[0-9]+: a horse has lives left \\(lives > 0\\)");
}

TEST_F(AssertDeathTest, PoppingAFieldThatWasNeverPushedIsCaught) {
    std::vector<ContentProblem> problems;
    ProblemContext ctx(problems, "scenes/S.json");
    EXPECT_DEATH(ctx.PopField(), "PopField without a matching PushField");
}

TEST_F(AssertDeathTest, AFieldHintBeforeAnyFieldIsCaught) {
    TypeInfo info;
    info.name = "Hinted";
    TypeBuilder<Hinted> type(info);
    EXPECT_DEATH(type.AtLeast(0), "a field hint \\(AtLeast, NamesScene\\) follows the Field it applies to");
}

TEST(Assert, TheConditionIsEvaluatedOnlyWhereChecksAreOn) {
    int evaluations = 0;
    // The side effect is deliberate. With checks off it does not happen, so real code must not put
    // needed work inside the condition.
    HB_ASSERT(++evaluations > 0, "counts its evaluations");
    EXPECT_EQ(evaluations, HB_ASSERTIONS ? 1 : 0);
}

}  // namespace
}  // namespace hb::test
