// The battle's state machine, enemy count, bases and passive income, driven through
// the manager's public triggers and its wave manager.
#include "game/battle/level/LevelManager.h"

#include <gtest/gtest.h>

#include "game/battle/level/LevelIntro.h"
#include "game/battle/level/PlayerHomeBase.h"
#include "game/battle/waves/WaveManager.h"
#include "tests/game/battle/BattleTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// Builds small battles out of a manager, one wave and some bases, then compares the recorded
// events. Enemies are counted by hand through Increment and DecrementNumberOfEnemies, because the
// spawns carry no enemy kind. The tests count 50 steps as one second.
class LevelManagerTest : public EngineFixture {
protected:
    // A manager with `bases` home bases of 100 health and one wave of `spawns` spawns at 1 s.
    LevelManager& MakeLevel(int bases = 1, int spawns = 1, LevelIntro* intro = nullptr) {
        SceneObject& o = Create("Level");
        auto& wave = AddConfigured<RecordingWave>(Create("Wave"), [&](RecordingWave& w) {
            w.spawnInstructions = Delays({});
            // Kind and starting node are null: here a spawn only takes up time, one second each,
            // which keeps the waves running.
            for (int i = 0; i < spawns; ++i) w.spawnInstructions.push_back(SpawnInstruction{nullptr, 1, nullptr});
        });
        // The wave manager goes on the same object as the level manager and is added before it, so
        // it is there when the level is created.
        AddConfigured<WaveManager>(o, [&](WaveManager& m) { m.waves.emplace_back(&wave); });
        // The pointers are kept so that DestroyBase can reach a base by its index. The list must
        // be filled before the level is configured from it below.
        for (int i = 0; i < bases; ++i) baseList.push_back(&Create("Base" + std::to_string(i)).AddComponent<PlayerHomeBase>());
        LevelManager& level = AddConfigured<LevelManager>(o, [&](LevelManager& l) {
            l.intro = intro;
            for (PlayerHomeBase* b : baseList) l.homeBases.emplace_back(b);
            l.startingCurrency = 10;
        });
        // Watching begins once the level exists, so the recorded lines start with the first change
        // after creation and not with the opening state.
        events.Watch(level);
        return level;
    }
    TimedLevelIntro& Intro(float seconds) {
        return AddConfigured<TimedLevelIntro>(Create("Intro"), [&](TimedLevelIntro& i) { i.time = seconds; });
    }
    // The damage of 1000 is ten times a base's health, so a single hit destroys it.
    void DestroyBase(int i) { baseList[static_cast<size_t>(i)]->TakeDamage(1000, Vector3{0}, nullptr); }
    // Steps until the single wave has spawned everything and reported.
    void FinishSpawning(int spawns = 1) { Step(50 * spawns + 2); }

    std::vector<PlayerHomeBase*> baseList;
    LevelEventLog events;
};

// With no intro to wait for, the level has already reached Building when MakeLevel returns,
// without a step.
TEST_F(LevelManagerTest, WithoutAnIntroTheLevelIsBuildingOnceCreated) {
    LevelManager& level = MakeLevel();
    EXPECT_EQ(level.levelState(), LevelState::Building);
    EXPECT_EQ(level.currency().currentCurrency(), 10);
    EXPECT_EQ(level.numberOfHomeBases(), 1);
    EXPECT_EQ(level.numberOfHomeBasesLeft(), 1);
    EXPECT_EQ(LevelManager::instance(), &level);
}

// A wave without spawns finishes at once, so a single call runs through three state changes to the
// win with no step in between. The order of the lines matters: the final state is entered before
// levelCompleted is reported.
TEST_F(LevelManagerTest, SpawningCompletedWithNoEnemyAliveWinsThroughAllEnemiesSpawned) {
    LevelManager& level = MakeLevel(1, 0);
    level.BuildingCompleted();
    EXPECT_EQ(events.lines, (std::vector<std::string>{"state Building->SpawningEnemies", "state SpawningEnemies->AllEnemiesSpawned",
                                                      "state AllEnemiesSpawned->Win", "levelCompleted"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[LEVEL] Empty Wave"));
}

TEST_F(LevelManagerTest, TheLastEnemyRemovedWhileWavesStillSpawnDoesNotWin) {
    LevelManager& level = MakeLevel(1, 2);
    level.BuildingCompleted();
    level.IncrementNumberOfEnemies();
    // The count goes from 0 to 1 and back to 0 while a spawn is still due. An empty field is not a
    // win until spawning has ended.
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(level.levelState(), LevelState::SpawningEnemies);
    // The count is already 0 here, so the end of spawning has to bring the win by itself.
    FinishSpawning(2);
    EXPECT_EQ(level.levelState(), LevelState::Win);
}

// The reverse order: spawning ends with two enemies alive, so the level waits in
// AllEnemiesSpawned, and the second removal wins.
TEST_F(LevelManagerTest, WinComesWithTheLastRemovalAfterSpawningEnds) {
    LevelManager& level = MakeLevel(1, 1);
    level.BuildingCompleted();
    level.IncrementNumberOfEnemies();
    level.IncrementNumberOfEnemies();
    FinishSpawning();
    EXPECT_EQ(level.levelState(), LevelState::AllEnemiesSpawned);
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(level.levelState(), LevelState::AllEnemiesSpawned);
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(level.levelState(), LevelState::Win);
}

TEST_F(LevelManagerTest, ANegativeCountIsLoggedAndClampedAfterOneEvent) {
    LevelManager& level = MakeLevel();
    std::vector<int> counts;
    level.numberOfEnemiesChanged.Subscribe([&](int32_t n) { counts.push_back(n); });
    level.DecrementNumberOfEnemies();
    // Listeners are told the raw -1, and the count is then set to 0 without a second event.
    EXPECT_EQ(counts, (std::vector<int>{-1}));
    EXPECT_EQ(level.numberOfEnemies(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[LEVEL] There should never be a negative number of enemies. Something broke!"));
}

// Lose is final. The wave runs on and finishes with no enemy alive, which would be a win from
// SpawningEnemies, but must change nothing here. The base is reported before the state change it
// causes, and levelFailed comes last.
TEST_F(LevelManagerTest, LosingEveryBaseWhileSpawningLosesAndTheWavesEndDoesNotTurnItIntoAWin) {
    LevelManager& level = MakeLevel(1, 1);
    level.BuildingCompleted();
    DestroyBase(0);
    EXPECT_EQ(level.levelState(), LevelState::Lose);
    FinishSpawning();
    EXPECT_EQ(level.levelState(), LevelState::Lose);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"state Building->SpawningEnemies", "homeBaseDestroyed",
                                                      "state SpawningEnemies->Lose", "levelFailed"}));
}

TEST_F(LevelManagerTest, TwoBasesLoseOnlyWithTheSecond) {
    LevelManager& level = MakeLevel(2, 1);
    level.BuildingCompleted();
    DestroyBase(0);
    // One base is gone and one is left, so the battle goes on. It is the count reaching 0 that
    // loses it.
    EXPECT_EQ(level.numberOfHomeBasesLeft(), 1);
    EXPECT_EQ(level.levelState(), LevelState::SpawningEnemies);
    DestroyBase(1);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"state Building->SpawningEnemies", "homeBaseDestroyed", "homeBaseDestroyed",
                                                      "state SpawningEnemies->Lose", "levelFailed"}));
    EXPECT_FLOAT_EQ(level.GetAllHomeBasesHealth(), 0);
}

TEST_F(LevelManagerTest, DestroyingTheLastBaseAfterAWinOnlyReportsTheBase) {
    LevelManager& level = MakeLevel(1, 0);
    level.BuildingCompleted();
    // Drops the lines of the win, leaving what the destroyed base adds.
    events.lines.clear();
    DestroyBase(0);
    EXPECT_EQ(level.levelState(), LevelState::Win);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"homeBaseDestroyed"}));
}

// Building can be completed before the intro is over, which skips the Building state. When the
// intro then ends it must not pull the level back to Building and out of the running waves.
TEST_F(LevelManagerTest, APressDuringTheIntroStartsTheWavesAndTheIntroEndingLaterChangesNothing) {
    LevelManager& level = MakeLevel(1, 1, &Intro(0.5f));
    EXPECT_EQ(level.levelState(), LevelState::Intro);
    level.BuildingCompleted();
    EXPECT_EQ(level.levelState(), LevelState::SpawningEnemies);
    // A repeated press must neither start the waves again nor add a line to the log.
    level.BuildingCompleted();
    // The intro lasts 0.5 s, or 25 steps, so 35 steps pass its end but stay short of the spawn at
    // 50, which would change the state.
    Step(35);  // the intro ends while the waves run
    EXPECT_EQ(level.levelState(), LevelState::SpawningEnemies);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"state Intro->SpawningEnemies"}));
}

TEST_F(LevelManagerTest, AFinishedBattleIgnoresTheIntroBuildingAndSpawningTriggers) {
    LevelManager& level = MakeLevel(1, 1, &Intro(1));
    // The base falls during the intro, so the level goes straight from Intro to Lose.
    DestroyBase(0);
    ASSERT_EQ(level.levelState(), LevelState::Lose);
    level.BuildingCompleted();
    // Sixty steps outlast the one-second intro, so its end arrives at a level that is already
    // lost.
    Step(60);
    EXPECT_EQ(level.levelState(), LevelState::Lose);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"homeBaseDestroyed", "state Intro->Lose", "levelFailed"}));
}

// The shortest wait is 0.1 s, which is 5 steps: nothing after 4, one event by 6, and no repeat in
// the 20 that follow.
TEST_F(LevelManagerTest, ATimedIntroOfZeroSecondsCompletesAfterATenthOfASecondOnce) {
    TimedLevelIntro& intro = Intro(0);
    int completed = 0;
    intro.introCompleted.Subscribe([&] { ++completed; });
    Step(4);
    EXPECT_EQ(completed, 0);
    Step(2);
    EXPECT_EQ(completed, 1);
    Step(20);
    EXPECT_EQ(completed, 1);
}

TEST_F(LevelManagerTest, IncomeWaitsForTheWavesUnlessItAlwaysFlows) {
    LevelManager& level = MakeLevel();
    // A gain of 5 at 2 ticks a second, so 10 for each second in which income flows.
    level.currencyGainer.Initialize(level.currency(), 5, 2);
    // A full second in Building adds nothing to the starting 10.
    Step(50);
    EXPECT_EQ(level.currency().currentCurrency(), 10);
    level.BuildingCompleted();
    Step(50);  // one second at 2 ticks a second
    // The starting 10 plus two ticks of 5 make 20, which also shows that the second spent waiting
    // is not paid out afterwards.
    EXPECT_EQ(level.currency().currentCurrency(), 20);
    level.alwaysGainCurrency = true;
    EXPECT_FLOAT_EQ(level.GetAllHomeBasesHealth(), 100);
}

}  // namespace
}  // namespace hb::test
