// The last battle watched again: Battle01 played by a scripted person, recorded from its
// first frame at the window's uneven frame times, and replayed from its file at 1×, 2× and
// 4×; each replay ends in the recorded state hash, shows the end screen again and changes
// no progress; a damaged recording is refused and the button goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/content/StateHash.h"
#include "engine/replay/ReplaySystem.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/battle/ui/BattleReplay.h"
#include "game/battle/ui/ReplayBar.h"
#include "game/replay/RecordingFile.h"
#include "tests/game/battle/BattlePlayerFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

// A window's frame times: none of them the same for long.
constexpr float k_WindowDeltas[] = {1.0f / 60, 1.0f / 30, 0.021f, 1.0f / 144, 0.045f, 1.0f / 60, 0.017f};
// A whole battle lost without towers ends well within this at 50 frames a second.
constexpr int k_BattleFrames = 50 * 60 * 4;

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WatchAgainTest : public BattlePlayerFixture {
protected:
    WatchAgainTest() : replay(InstallBattleReplay(engine)) {
        replay.recordingFinished.Subscribe([this](const FrameRecording& r) { finished = r.finalStateHash; });
        replay.replayEnded.Subscribe([this](const ReplayResult& r) { ended = r; });
    }

    // Buys a laser and a missile tower with keys and clicks, starts the waves and lets the
    // battle run at uneven frame times for `frames` frames (or to its end).
    void PlayAtWindowTimes(int frames) {
        Play(R"([{"frame": 1, "mouseMove": [600, 300]}, {"frame": 2, "mouseMove": [640, 360]}])", 3);
        BuildWithMouse("Laser", "Placement/PadCrossroads");
        BuildWithMouse("Missile", "Placement/PadYardEast");
        Play(R"([{"frame": 1, "click": "BattleCanvas/StartWaves"}, {"frame": 40, "wheel": 1},
                 {"frame": 90, "keyDown": "D"}, {"frame": 130, "keyUp": "D"}])",
             0);
        for (int i = 0; i < frames && !level->isGameOver(); ++i) Step(1, k_WindowDeltas[i % std::size(k_WindowDeltas)]);
    }
    ReplayBar* Bar() { return Find<ReplayBar>("ReplayBar"); }
    // Steps until the replay has ended, answering how many steps (frames shown) it took.
    int WatchToTheEnd(float delta = 0.1f) {
        int steps = 0;
        while (replay.IsReplaying() && steps < k_BattleFrames) {
            Step(1, delta);
            ++steps;
        }
        return steps;
    }
    std::string RecordingFile() const { return dataDirectory.File("recordings/battle-Battle01.rec"); }

    ReplaySystem& replay;
    std::optional<uint64_t> finished;
    std::optional<ReplayResult> ended;
};

struct SpeedCase {
    const char* name;
    int tabPresses;  // Tab cycles the speed from 1×
    int speed;
    const char* label;
};
std::ostream& operator<<(std::ostream& out, const SpeedCase& c) { return out << c.name; }

class WatchAgainSpeedTest : public WatchAgainTest, public ::testing::WithParamInterface<SpeedCase> {};

// Cut in the middle of the fighting, kept, and watched from its file at each speed: the
// replay runs that many recorded frames per frame shown and ends in the recorded state.
TEST_P(WatchAgainSpeedTest, AReplayEndsInTheRecordedStateAtEachSpeed) {
    const SpeedCase& c = GetParam();
    OpenFromMenu("Battle01");
    PlayAtWindowTimes(420);
    ASSERT_FALSE(level->isGameOver());
    ASSERT_TRUE(replay.IsRecording());
    replay.FinishRecording();
    Step(1, 0.019f);
    ASSERT_TRUE(finished.has_value());
    const FrameRecording recorded = *replay.Recording();
    EXPECT_EQ(recorded.finalStateHash, *finished);
    ASSERT_TRUE(SaveBattleRecording(recorded));

    std::optional<FrameRecording> kept = LoadBattleRecording("Battle01");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->FrameCount(), recorded.FrameCount());
    replay.Play(std::move(*kept));
    engine.Scenes().LoadScene("Battle01");
    Step(2);  // the switch, then the replay's first frame
    ASSERT_TRUE(replay.IsReplaying());
    level = LevelManager::instance();
    ASSERT_NE(Bar(), nullptr);
    EXPECT_TRUE(Bar()->replayCanvas->IsShown());
    EXPECT_EQ(Find<TextLabel>("ReplayBar/Replay/Label")->text, "Replay");
    EXPECT_EQ(Bar()->speedText->text, "1×");
    for (int i = 0; i < c.tabPresses; ++i) Play(R"([{"frame": 1, "key": "Tab"}])", 1);
    EXPECT_EQ(replay.Speed(), c.speed);
    EXPECT_EQ(Bar()->speedText->text, c.label);

    // Each press is heard in the first frame of its step, so the speed it sets counts from
    // the next step.
    int64_t played = 1;
    for (int i = 0, speed = 1; i < c.tabPresses; ++i, speed = speed == 4 ? 1 : speed * 2) played += speed;
    const int64_t left = recorded.FrameCount() - played;
    const int steps = WatchToTheEnd();
    EXPECT_EQ(steps, (left + c.speed - 1) / c.speed) << "frames per frame shown";
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(ended->recordedHash, recorded.finalStateHash);
    EXPECT_EQ(FormatStateHash(ended->stateHash), FormatStateHash(recorded.finalStateHash));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[BATTLE] Replay ended: state hash matches"));
    EXPECT_FALSE(Bar()->replayCanvas->IsShown());
    EXPECT_EQ(Bar()->speedText->text, "1×");
}

INSTANTIATE_TEST_SUITE_P(Speeds, WatchAgainSpeedTest,
                         ::testing::Values(SpeedCase{"Normal", 0, 1, "1×"}, SpeedCase{"Double", 1, 2, "2×"},
                                           SpeedCase{"Quadruple", 2, 4, "4×"}, SpeedCase{"BackToNormal", 3, 1, "1×"}),
                         CaseName());

// Lost by hand (no towers, the waves started), then "Watch again": the replay plays to the
// defeat, opens the end screen again in the recorded state and offers the button again,
// while the save, the coins and the kept recording stay as the battle left them.
TEST_F(WatchAgainTest, WatchAgainReplaysTheBattleToItsEndAndChangesNoProgress) {
    OpenFromMenu("Battle01");
    ClickWidget("BattleCanvas/StartWaves");
    for (int i = 0; i < k_BattleFrames && !level->isGameOver(); ++i) Step(1, k_WindowDeltas[i % std::size(k_WindowDeltas)]);
    ASSERT_EQ(level->levelState(), LevelState::Lose);
    Step();
    ASSERT_TRUE(finished.has_value());
    EndGameScreen* screen = EndScreen();
    ASSERT_TRUE(screen->watchAgainButton->Owner().ActiveSelf());
    EXPECT_EQ(Find<TextLabel>("EndGame/Panel/Watch/Label")->text, "Watch again");
    const std::string save = FileBytes(dataDirectory.File(GameManager::k_SavedGameFile));
    const std::string kept = FileBytes(RecordingFile());
    ASSERT_FALSE(save.empty());
    ASSERT_FALSE(kept.empty());
    const int coins = GameManager::instance()->GetCurrency();
    const std::string headline = screen->endGameMessageText->text;

    ClickWidget("EndGame/Panel/Watch");
    ASSERT_TRUE(replay.IsReplaying());
    EXPECT_FALSE(EndScreen()->endGameCanvas->IsEnabled());
    // The player's own keys and clicks reach nothing of the battle: no tower is picked.
    Play(R"([{"frame": 1, "mouseMove": [640, 360]}, {"frame": 2, "key": "Alpha1"},
             {"frame": 4, "mouseClick": [640, 360]}])",
         6);
    EXPECT_NE(GameUI::instance()->state(), HudState::Building);
    Play(R"([{"frame": 1, "key": "Tab"}, {"frame": 3, "key": "Tab"}])", 3);
    ASSERT_EQ(replay.Speed(), 4);
    WatchToTheEnd();
    ASSERT_TRUE(ended.has_value());
    EXPECT_TRUE(ended->Matches());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[BATTLE] Replay ended: state hash matches"));

    level = LevelManager::instance();
    EXPECT_EQ(level->levelState(), LevelState::Lose);
    screen = EndScreen();
    EXPECT_TRUE(screen->endGameCanvas->IsEnabled());
    EXPECT_EQ(screen->endGameMessageText->text, headline);
    EXPECT_TRUE(screen->watchAgainButton->Owner().ActiveSelf());
    EXPECT_EQ(FileBytes(dataDirectory.File(GameManager::k_SavedGameFile)), save) << "a replay writes no result";
    EXPECT_EQ(GameManager::instance()->GetCurrency(), coins);
    EXPECT_EQ(FileBytes(RecordingFile()), kept) << "the kept battle is still the one played";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The player's own devices work the end screen again.
    ClickWidget("EndGame/Panel/Retry");
    EXPECT_FALSE(replay.IsReplaying());
    EXPECT_TRUE(replay.IsRecording());
    EXPECT_FALSE(LevelManager::instance()->isGameOver());
}

// A kept recording damaged on disk: "Watch again" refuses it with a message on the screen
// and the warning naming the file, the button goes, the file is kept aside and the battle
// stays on its end screen.
TEST_F(WatchAgainTest, ADamagedRecordingIsRefusedAndTheButtonGoes) {
    OpenFromMenu("Battle01");
    for (const auto& base : level->playerHomeBases()) {
        HealthChangeInfo info;
        base->configuration.TakeDamage(1e6f, nullptr, info);
    }
    Step(2);
    ASSERT_EQ(level->levelState(), LevelState::Lose);
    EndGameScreen* screen = EndScreen();
    ASSERT_TRUE(screen->watchAgainButton->Owner().ActiveSelf());
    {
        std::fstream file(RecordingFile(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(40);
        file.put('\x5a');
    }

    ClickWidget("EndGame/Panel/Watch");
    EXPECT_FALSE(replay.IsReplaying());
    EXPECT_FALSE(screen->watchAgainButton->Owner().ActiveSelf());
    EXPECT_EQ(screen->replayNoticeText->text, "This battle's recording cannot be played.");
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "[REPLAY] The recording " + RecordingFile() + " is damaged"));
    EXPECT_TRUE(std::filesystem::exists(RecordingFile() + ".damaged"));
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Battle01");
    EXPECT_TRUE(screen->endGameCanvas->IsEnabled());
}

}  // namespace
}  // namespace hb::test
