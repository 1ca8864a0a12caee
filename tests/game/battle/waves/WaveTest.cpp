// Waves and the wave manager on the frame clock: spawn times, completion, order of waves,
// and when spawning counts as over.
#include "game/battle/waves/Wave.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/battle/waves/WaveManager.h"
#include "tests/game/battle/BattleTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

constexpr float kFrame = 0.02f;  // the fixture's fixed delta

// Builds waves and a manager by hand and records when things happen in scene time. Spawn times,
// wave changes and completion share one clock, so tests can compare them exactly when two events
// must fall in the same frame.
class WaveTest : public EngineFixture {
protected:
    // Each delay counts from the spawn before it, so {2, 0, 0, 3} means spawns at 2, 2, 2 and 5
    // seconds. The waves write into one shared list, which therefore shows overlapping waves in
    // the order they really spawned. timeToNextWave is ignored unless W derives from TimedWave.
    template <typename W>
    W& MakeWave(std::initializer_list<float> delays, float timeToNextWave = 10) {
        return AddConfigured<W>(Create("Wave"), [&](W& w) {
            w.spawnInstructions = Delays(delays);
            w.spawnTimes = &spawnTimes;
            if constexpr (std::is_base_of_v<TimedWave, W>) w.timeToNextWave = timeToNextWave;
        });
    }
    WaveManager& MakeManager(std::initializer_list<Wave*> list) {
        auto& m = AddConfigured<WaveManager>(Create("Waves"), [&](WaveManager& w) {
            for (Wave* wave : list) w.waves.emplace_back(wave);
        });
        // Subscribed before the caller starts the waves, so the first wave's start is recorded
        // too: changes[0] is wave 1 and changes[1] is the handover to wave 2.
        m.waveChanged.Subscribe([this, &m] { changes.push_back({Time::TimeSinceSceneLoad(), m.waveNumber()}); });
        m.spawningCompleted.Subscribe([this] { completedAt.push_back(Time::TimeSinceSceneLoad()); });
        return m;
    }
    // Steps until scene time reaches `seconds`.
    void RunTo(float seconds) {
        while (Time::TimeSinceSceneLoad() < seconds - kFrame / 2) Step();
    }

    std::vector<float> spawnTimes;
    std::vector<std::pair<float, int>> changes;  // (time, wave number)
    std::vector<float> completedAt;
};

// Timers add up float frame times (a period can be reached a frame early), and a repeating
// timer drops its overshoot at each firing, so every spawn may come a frame later than the
// one before it.
MATCHER_P(NearTimes, expected, "") {
    // A missing or extra spawn fails the match before any time is compared, which also keeps the
    // indexing below in range.
    if (arg.size() != expected.size()) return false;
    // The lower bound is fixed at 0.03 s early, while the upper one grows by 0.03 s per spawn.
    // With {2, 2, 2, 5} the first may fall between 1.97 and 2.03, and the fourth between 4.97 and
    // 5.12.
    for (size_t i = 0; i < arg.size(); ++i)
        if (arg[i] < expected[i] - 1.5f * kFrame || arg[i] > expected[i] + float(i + 1) * 1.5f * kFrame) return false;
    return true;
}

TEST_F(WaveTest, APlainWaveSpawnsZeroDelayRunsInOneFrameAndCompletesWithItsLastSpawn) {
    auto& first = MakeWave<RecordingWave>({2, 0, 0, 3});
    auto& second = MakeWave<RecordingWave>({1});
    WaveManager& manager = MakeManager({&first, &second});
    manager.StartWaves();
    // Stops after the last spawn of the first wave at about 5 s but before the second wave's own
    // spawn at about 6 s, so exactly four times are recorded.
    RunTo(5.1f);
    ASSERT_EQ(spawnTimes.size(), 4u);
    EXPECT_THAT(spawnTimes, NearTimes(std::vector<float>{2, 2, 2, 5}));
    // The matcher allows some drift, so this exact comparison is what proves that the zero delays
    // were spawned in a single frame.
    EXPECT_EQ(spawnTimes[0], spawnTimes[2]);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].first, spawnTimes[3]);  // the next wave's Init in the frame of the last spawn
    EXPECT_EQ(changes[1].second, 2);
    EXPECT_FLOAT_EQ(first.progress(), 1);
}

TEST_F(WaveTest, ATimedWaveSpawnsOnItsDelaysAndHandsOverAfterItsTime) {
    auto& timed = MakeWave<RecordingTimedWave>({1, 1, 1}, 10);
    auto& next = MakeWave<RecordingWave>({5});
    WaveManager& manager = MakeManager({&timed, &next});
    manager.StartWaves();
    RunTo(5);
    EXPECT_THAT(spawnTimes, NearTimes(std::vector<float>{1, 2, 3}));
    // Progress follows the wave's time and not its spawns: at 5 s of 10 it reads one half,
    // although the three enemies are already out.
    EXPECT_NEAR(manager.waveProgress(), 0.5f, 0.01f);
    RunTo(10.1f);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NEAR(changes[1].first, 10, 1.5f * kFrame);
    EXPECT_FLOAT_EQ(timed.progress(), 1);
}

TEST_F(WaveTest, ATimedWaveThatOutlastsItsTimeKeepsSpawningAfterTheNextWaveBegan) {
    auto& timed = MakeWave<RecordingTimedWave>({4, 4, 4}, 10);
    auto& next = MakeWave<RecordingWave>({0.5f});
    MakeManager({&timed, &next}).StartWaves();
    RunTo(13);
    // The timed wave is due at 4, 8 and 12 s. The next wave begins at 10 s and spawns half a
    // second later, so its 10.5 lands between the second and third spawns of the older wave.
    EXPECT_THAT(spawnTimes, NearTimes(std::vector<float>{4, 8, 10.5f, 12}));
}

TEST_F(WaveTest, SpawningIsOverOnlyWhenTheLastWaveIsDoneAndNoSpawnIsStillDue) {
    // The last wave completes at 10 s, but its third enemy is due at 12 s.
    auto& timed = MakeWave<RecordingTimedWave>({4, 4, 4}, 10);
    MakeManager({&timed}).StartWaves();
    RunTo(11);
    EXPECT_TRUE(completedAt.empty());
    RunTo(13);
    ASSERT_EQ(completedAt.size(), 1u);
    // Completion must be raised in the very frame of the late third spawn, not a frame after it.
    EXPECT_EQ(completedAt[0], spawnTimes.back());
}

TEST_F(WaveTest, AnEmptyWaveIsSkippedInTheSameFrame) {
    auto& first = MakeWave<RecordingWave>({1});
    auto& empty = MakeWave<RecordingWave>({});
    auto& third = MakeWave<RecordingWave>({1});
    WaveManager& manager = MakeManager({&first, &empty, &third});
    manager.StartWaves();
    RunTo(1.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[LEVEL] Empty Wave"));
    ASSERT_EQ(changes.size(), 3u);
    // The empty wave still counts as a change, so the number passes through 2 and reaches 3 within
    // one frame. The third wave's spawn, due at about 2 s, lies beyond this run.
    EXPECT_EQ(changes[1].first, changes[2].first);
    EXPECT_EQ(manager.waveNumber(), 3);
}

TEST_F(WaveTest, TheWaveNumberReadsOneBeforeTheStartAndStaysOnTheLastWave) {
    auto& first = MakeWave<RecordingWave>({1});
    auto& second = MakeWave<RecordingWave>({1});
    WaveManager& manager = MakeManager({&first, &second});
    EXPECT_EQ(manager.waveNumber(), 1);
    EXPECT_EQ(manager.totalWaves(), 2);
    manager.StartWaves();
    RunTo(3);
    EXPECT_EQ(manager.waveNumber(), 2);
    EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(WaveTest, AManagerWithoutWavesWarnsAndCompletesAtOnce) {
    WaveManager& manager = MakeManager({});
    manager.StartWaves();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[LEVEL] No Waves on wave manager. Calling spawningCompleted"));
    // No frame has been stepped, so the completion must be raised inside StartWaves. A manager
    // that waited for a timer would leave the battle without this notice here.
    EXPECT_EQ(completedAt.size(), 1u);
    EXPECT_FLOAT_EQ(manager.waveProgress(), 0);
}

TEST_F(WaveTest, AFirstDelayOfZeroWaitsForTheTimersMinimum) {
    auto& wave = MakeWave<RecordingWave>({0, 0});
    MakeManager({&wave}).StartWaves();
    Step();
    EXPECT_TRUE(spawnTimes.empty());
    RunTo(0.2f);
    // The first zero delay still goes through a timer and comes out at about 0.1 s, not in the
    // first 0.02 s frame. The second zero then joins it in the same frame.
    EXPECT_THAT(spawnTimes, NearTimes(std::vector<float>{0.1f, 0.1f}));
}

TEST_F(WaveTest, ALongRunOfZeroDelaysSpawnsWithoutDeepRecursion) {
    std::vector<float> delays(20000, 0.0f);
    delays[0] = 1;
    // Configured directly because MakeWave takes an initializer list, which cannot be filled from
    // a vector at run time.
    auto& wave = AddConfigured<RecordingWave>(Create("Horde"), [&](RecordingWave& w) {
        for (float d : delays) w.spawnInstructions.push_back(SpawnInstruction{nullptr, d, nullptr});
        w.spawnTimes = &spawnTimes;
    });
    MakeManager({&wave}).StartWaves();
    // The run begins at about 1 s and this stops some five frames later, so thousands of spawns
    // have to fit in a frame. If each spawn started the next by a nested call, the stack would
    // grow with the length of the run.
    RunTo(1.1f);
    EXPECT_EQ(spawnTimes.size(), delays.size());
    EXPECT_EQ(completedAt.size(), 1u);
}

}  // namespace
}  // namespace hb::test
