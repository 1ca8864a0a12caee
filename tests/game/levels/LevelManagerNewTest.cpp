// The checkpoint level's state machine: outcomes, their finality, the enemy count and the
// run it ends.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/Analytics.h"
#include "game/levels/LevelManagerNew.h"
#include "game/levels/PlaySessionManager.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// Opens the protected steps the battle's flow would take.
class SteppedLevel : public LevelManagerNew {
public:
    using LevelManagerNew::IntroCompleted;
    using LevelManagerNew::OnSpawningCompleted;
};

// Levels from MakeLevel write their events into one list in the order they are raised, so a test
// can compare a whole run, order included, with a single check.
class LevelManagerNewTest : public EngineFixture {
protected:
    // The game count is static and would otherwise carry over from an earlier test in the same
    // process, breaking the exact counts checked below.
    LevelManagerNewTest() { PlaySessionManager::ResetStatics(); }

    SteppedLevel& MakeLevel() {
        auto& level = Create("Level").AddComponent<SteppedLevel>();
        level.levelCompleted.Subscribe([this] { trace.push_back("completed"); });
        level.levelFailed.Subscribe([this] { trace.push_back("failed"); });
        // State changes are noted as "from>to", for example "Intro>Win", which sets them apart
        // from the plain "completed" and "failed" entries.
        level.levelStateChanged.Subscribe([this](MyLevelState from, MyLevelState to) {
            trace.push_back(std::string(ToString(from)) + ">" + ToString(to));
        });
        return level;
    }
    PlaySessionManager& MakeSession() { return Create("Session").AddComponent<PlaySessionManager>(); }
    // Returns one entry for each line of the analytics file. If the file does not exist, the first
    // getline fails and the list is empty.
    std::vector<std::string> AnalyticsEvents() {
        std::vector<std::string> events;
        std::ifstream in(dataDirectory.File(Analytics::k_FileName));
        for (std::string line; std::getline(in, line);) events.push_back(line);
        return events;
    }

    std::vector<std::string> trace;
};

TEST_F(LevelManagerNewTest, StartsInIntroWithOneThingToClearAndItsMoney) {
    Create("Level").AddComponent<LevelManagerNew>().startingCurrency = 0;
    auto& level = *LevelManagerNew::instance();
    EXPECT_EQ(level.levelState(), MyLevelState::Intro);
    // The count starts at 1, not 0, which is why a single decrement is enough to win a new level.
    EXPECT_EQ(level.numberOfEnemies(), 1);
    ASSERT_NE(level.currency(), nullptr);
    EXPECT_FALSE(level.isGameOver());
    EXPECT_EQ(level.GetAllHomeBasesHealth(), 0);
}

TEST_F(LevelManagerNewTest, WinReportsEndsTheRunAndRaisesCompleted) {
    MakeSession();
    auto& level = MakeLevel();
    Step(2);
    level.Win();
    // The state changes before completed is raised, so a listener to completed already finds the
    // level in Win.
    EXPECT_EQ(trace, (std::vector<std::string>{"Intro>Win", "completed"}));
    EXPECT_EQ(PlaySessionManager::GameCount(), 1);
    EXPECT_EQ(PlaySessionManager::Instance()->GameState(), GameState::GameOver);
    const auto events = AnalyticsEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("level_complete"), std::string::npos) << events[0];
    EXPECT_NE(events[0].find("time_elapsed"), std::string::npos) << events[0];
}

TEST_F(LevelManagerNewTest, ASecondWinIsLoggedAndIgnored) {
    MakeSession();
    auto& level = MakeLevel();
    level.Win();
    // Drops the first win's entries, so that an empty trace proves the second call raised nothing.
    trace.clear();
    level.Win();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(PlaySessionManager::GameCount(), 1);
    EXPECT_EQ(AnalyticsEvents().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[LEVEL] The level has already ended (Win); Win() is ignored"));
}

TEST_F(LevelManagerNewTest, AWinAfterALossDoesNotTurnItIntoAVictory) {
    MakeSession();
    auto& level = MakeLevel();
    level.Lose();
    level.Win();
    EXPECT_EQ(trace, (std::vector<std::string>{"Intro>Lose", "failed"}));
    EXPECT_EQ(level.levelState(), MyLevelState::Lose);
    // The single run and the single analytics event both belong to the loss; the ignored win adds
    // neither.
    EXPECT_EQ(PlaySessionManager::GameCount(), 1);
    EXPECT_EQ(AnalyticsEvents().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[LEVEL] The level has already ended (Lose); Win() is ignored"));
}

TEST_F(LevelManagerNewTest, WithoutARunManagerWinStillReportsAndCompletes) {
    auto& level = MakeLevel();
    level.Win();
    EXPECT_EQ(trace, (std::vector<std::string>{"Intro>Win", "completed"}));
    EXPECT_EQ(AnalyticsEvents().size(), 1u);
    // With no PlaySessionManager there is no run to end, so the count stays at 0 while the report
    // and the event still go out.
    EXPECT_EQ(PlaySessionManager::GameCount(), 0);
}

TEST_F(LevelManagerNewTest, ClearingTheLastThingWinsLikeWinDoes) {
    MakeSession();
    auto& level = MakeLevel();
    // Takes the count from 1 to 0, which leads to the same trace, run count and report as calling
    // Win directly.
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(trace, (std::vector<std::string>{"Intro>Win", "completed"}));
    EXPECT_EQ(PlaySessionManager::GameCount(), 1);
    EXPECT_EQ(AnalyticsEvents().size(), 1u);
}

TEST_F(LevelManagerNewTest, ANegativeCountIsReportedCorrectedAndCountsAsCleared) {
    auto& level = MakeLevel();
    std::vector<int32_t> counts;
    level.numberOfEnemiesChanged.Subscribe([&counts](int32_t n) { counts.push_back(n); });
    // Losing first keeps the level from being won when the first decrement reaches 0, so the
    // second one can push the count below it.
    level.Lose();
    level.DecrementNumberOfEnemies();
    level.DecrementNumberOfEnemies();
    // Listeners are given the raw -1. The correction to 0 raises no further change, so a listener
    // that keeps the last value it was sent holds -1 while numberOfEnemies() returns 0.
    EXPECT_EQ(counts, (std::vector<int32_t>{0, -1}));
    EXPECT_EQ(level.numberOfEnemies(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[LEVEL] There should never be a negative number of enemies. Something broke!"));
    // The level had already been lost: the count cannot turn it into a win.
    EXPECT_EQ(level.levelState(), MyLevelState::Lose);
}

TEST_F(LevelManagerNewTest, IsGameOverOnlyInTheOutcomes) {
    auto& level = MakeLevel();
    EXPECT_FALSE(level.isGameOver());
    level.IntroCompleted();
    EXPECT_FALSE(level.isGameOver());
    level.BuildingCompleted();
    EXPECT_FALSE(level.isGameOver());
    // Adds to the count before spawning ends, so that there are still things to clear when the
    // level enters AllEnemiesSpawned.
    level.IncrementNumberOfEnemies();
    level.OnSpawningCompleted();
    EXPECT_EQ(level.levelState(), MyLevelState::AllEnemiesSpawned);
    EXPECT_FALSE(level.isGameOver());
    level.Lose();
    EXPECT_TRUE(level.isGameOver());
    // Each completed step moves the level on by exactly one state, and a loss, like a win, changes
    // the state before its event is raised.
    EXPECT_EQ(trace, (std::vector<std::string>{"Intro>Building", "Building>SpawningEnemies",
                                               "SpawningEnemies>AllEnemiesSpawned", "AllEnemiesSpawned>Lose", "failed"}));
}

}  // namespace
}  // namespace hb::test
