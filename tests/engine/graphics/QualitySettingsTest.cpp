/*
 * Checks the list of quality levels and how SetLevel switches between them. A switch takes effect
 * at once for the draw distance, while anti-aliasing counts as an expensive change that a second
 * argument of false postpones. Listeners hear of real changes only, and an index outside the list
 * is clamped and logged.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/graphics/QualitySettings.h"
#include "tests/support/EngineFixture.h"

namespace hb {
namespace {

// The level belongs to the engine: every test starts at the engine's default.
class QualitySettingsTest : public test::EngineFixture {};

TEST_F(QualitySettingsTest, LevelsAreNamedFromCheapestToFinest) {
    EXPECT_EQ(QualitySettings::Names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(QualitySettings::GetLevel(), 2) << "starts at the finest level";
    const auto& levels = QualitySettings::Levels();
    // Compares each level with the one below it; a level added out of order fails here.
    for (size_t i = 1; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].name);
        EXPECT_GT(levels[i].drawDistance, levels[i - 1].drawDistance);
        EXPECT_GT(levels[i].antiAliasing, levels[i - 1].antiAliasing);
        EXPECT_GT(levels[i].particleShare, levels[i - 1].particleShare);
        // The product is compared, so one factor may stay equal between levels as long as the
        // other rises. The lowest level has no cascades, which makes its product 0.
        EXPECT_GT(levels[i].shadowCascades * levels[i].shadowResolution,
                  levels[i - 1].shadowCascades * levels[i - 1].shadowResolution);
        EXPECT_GT(levels[i].shadowDistance, levels[i - 1].shadowDistance);
    }
    EXPECT_EQ(levels.front().shadowCascades, 0) << "the cheapest level draws blob shadows, no maps";
}

TEST_F(QualitySettingsTest, SettingALevelChangesDrawDistanceAndAntiAliasing) {
    std::vector<int> raised;
    auto token = QualitySettings::LevelChanged().Subscribe([&](int level) { raised.push_back(level); });
    QualitySettings::SetLevel(0);
    EXPECT_EQ(QualitySettings::GetLevel(), 0);
    EXPECT_EQ(QualitySettings::Current().name, "Low");
    EXPECT_FLOAT_EQ(QualitySettings::DrawDistance(), QualitySettings::Levels()[0].drawDistance);
    EXPECT_EQ(QualitySettings::AntiAliasing(), QualitySettings::Levels()[0].antiAliasing);
    QualitySettings::SetLevel(0);
    EXPECT_EQ(raised, std::vector<int>{0}) << "setting the same level again is no change";
    // The callback writes to a local vector, so it must be removed before that vector goes away.
    QualitySettings::LevelChanged().Unsubscribe(token);
}

TEST_F(QualitySettingsTest, PostponedExpensiveChangeKeepsAntiAliasingUntilApplied) {
    QualitySettings::SetLevel(0, false);
    EXPECT_FLOAT_EQ(QualitySettings::DrawDistance(), QualitySettings::Levels()[0].drawDistance);
    // Still the value of level 2, where the engine started.
    EXPECT_EQ(QualitySettings::AntiAliasing(), QualitySettings::Levels()[2].antiAliasing);
    // The index is already 0, yet the call is not ignored: it applies the postponed part.
    QualitySettings::SetLevel(0, true);
    EXPECT_EQ(QualitySettings::AntiAliasing(), QualitySettings::Levels()[0].antiAliasing);
}

TEST_F(QualitySettingsTest, IndexOutsideTheListIsClampedWithAWarning) {
    struct Case {
        int requested, expected;
    };
    for (Case c : {Case{-3, 0}, Case{7, 2}}) {
        SCOPED_TRACE(c.requested);
        // Starting from the middle level makes both clamped results, 0 and 2, a visible change.
        QualitySettings::SetLevel(1);
        // Clearing after the setup call leaves only the warning of the call under test to be
        // counted.
        log.Clear();
        QualitySettings::SetLevel(c.requested);
        EXPECT_EQ(QualitySettings::GetLevel(), c.expected);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
}

}  // namespace
}  // namespace hb
