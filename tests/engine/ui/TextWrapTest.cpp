// Lines broken between words to fit a width, with the approximate metric (0.55 x the
// font size a character).
#include <gtest/gtest.h>

#include "engine/ui/TextMetrics.h"

namespace hb::test {
namespace {

TEST(TextWrapTest, BreaksBetweenWordsKeepsOwnBreaksAndLongWords) {
    // At size 10 a character is 5.5 wide: 60 holds ten characters.
    EXPECT_EQ(WrapText("a gentle loop through the meadow", 10, 60), "a gentle\nloop\nthrough\nthe meadow");
    EXPECT_EQ(WrapText("short", 10, 60), "short");
    EXPECT_EQ(WrapText("one\ntwo three", 10, 60), "one\ntwo three");
    EXPECT_EQ(WrapText("unbreakablewords here", 10, 60), "unbreakablewords\nhere");
    EXPECT_EQ(WrapText("", 10, 60), "");
    EXPECT_EQ(WrapText("  spaced   out  ", 10, 600), "spaced out");
}

}  // namespace
}  // namespace hb::test
