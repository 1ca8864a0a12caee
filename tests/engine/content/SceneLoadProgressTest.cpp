// A background load of a content scene tells how far it has come: the files as they are
// checked, then each step of the switch, rising from 0 to 1 in order, so a loading bar
// has something to fill with.
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/ContentDocument.h"
#include "tests/engine/content/ContentFixture.h"

namespace hb::test {
namespace {

class SceneLoadProgressTest : public ContentFixture {};

TEST_F(SceneLoadProgressTest, ABackgroundLoadReportsRisingValuesThroughEveryStep) {
    auto op = engine.Scenes().LoadSceneAsync("RoundTrip");
    ASSERT_NE(op, nullptr);
    std::vector<float> seen;
    op->progressed.Subscribe([&seen](float value) { seen.push_back(value); });
    for (int i = 0; i < 2000 && !op->IsDone(); ++i) {
        engine.Scenes().WaitForBackgroundWork();
        Step();
    }
    ASSERT_TRUE(op->IsDone());
    ASSERT_FALSE(op->Failed());
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "RoundTrip");
    ASSERT_GE(seen.size(), 5u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << "value " << i;
    EXPECT_GT(seen.front(), 0.0f);
    // Files checked, objects built, objects created and enabled, systems' steps, active.
    const std::vector<float> last(seen.end() - 5, seen.end());
    EXPECT_EQ(last, (std::vector<float>{0.9f, 0.92f, 0.95f, 0.98f, 1.0f}));
}

// The files' share: one notice per checked document, the known count growing as the
// scene names templates and assets, ending with every known document checked.
TEST_F(SceneLoadProgressTest, CheckingTellsEachDocumentOfTheOnesKnown) {
    ContentIndex index(FixtureContentDir());
    std::vector<std::pair<size_t, size_t>> told;
    index.onChecked = [&told](size_t checked, size_t known) { told.emplace_back(checked, known); };
    ASSERT_NE(index.Require("scenes/RoundTrip.json", DocumentKind::Scene), nullptr);
    ASSERT_GE(told.size(), 3u);
    for (size_t i = 0; i < told.size(); ++i) {
        EXPECT_EQ(told[i].first, i + 1);
        EXPECT_LE(told[i].first, told[i].second);
        if (i > 0) {
            EXPECT_GE(told[i].second, told[i - 1].second);
        }
    }
    EXPECT_EQ(told.back().first, told.back().second);
    EXPECT_EQ(told.back().second, index.Documents().size());
}

}  // namespace
}  // namespace hb::test
