/*
 * Drives a game manager through balances, progress, volumes, restarts and scene changes, and
 * checks the results in memory, in the log and in the encrypted save file. Creating the manager is
 * enough to load or write the record, while stored volumes reach the mixer in the first frame.
 * Balance and progress changes are saved at once, so destroying the manager and starting another
 * in the same directory shows what was kept. The old manager has to go first, because the slot
 * holds one instance.
 */
#include "game/data/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/content/Content.h"
#include "engine/services/FileAccess.h"
#include "engine/services/ScreenSleep.h"
#include "tests/game/data/GameManagerFixture.h"

namespace hb {
namespace {

using GameManagerTest = test::GameManagerFixture;
using test::k_FreshRecord;

TEST_F(GameManagerTest, FirstStartWritesAFreshRecordAndKeepsTheScreenAwake) {
    ScreenSleep::SetTimeout(ScreenSleep::SystemSetting);
    GameManager& manager = StartManager();
    EXPECT_EQ(GameManager::instance(), &manager);
    EXPECT_EQ(ScreenSleep::Timeout(), ScreenSleep::NeverSleep);
    EXPECT_EQ(SaveText(), k_FreshRecord);
    // A missing file counts as a first start and not as a failed load, so the reset line stays out
    // of the log.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Failed to load data, resetting"));
}

TEST_F(GameManagerTest, RestartReadsEveryValueBack) {
    GameManager& first = StartManager();
    first.AddCurrency(120);
    first.SubCurrency(150);  // no lower bound
    first.AddGems(9);
    first.SubtractGems(2);
    first.CompleteLevel("L2", 3);
    first.CompleteLevel("L1", 0);
    first.UnlockPlayer("H2");
    first.SelectPlayer("H2");
    first.SetVolumes(0.1f, 0.25f, 0.75f, true);
    // The balances come out as 120 - 150 = -30 and 9 - 2 = 7. Levels keep the order they were
    // completed in, L2 before L1, not the catalogue's order.
    EXPECT_EQ(SaveText(),
              R"({"masterVolume":0.1,"sfxVolume":0.25,"musicVolume":0.75,"currency":-30,"gems":7,)"
              R"("completedLevels":[{"id":"L2","numberOfStars":3},{"id":"L1","numberOfStars":0}],)"
              R"("unlockedPlayers":[{"id":"H2","numberOfStars":0}],"selectedPlayer":"H2"})");

    GameManager& second = RestartManager(first);
    EXPECT_EQ(second.GetCurrency(), -30);
    EXPECT_EQ(second.GetGems(), 7);
    float master = 0, sfx = 0, music = 0;
    second.GetVolumes(master, sfx, music);
    EXPECT_EQ(master, 0.1f);
    EXPECT_EQ(sfx, 0.25f);
    EXPECT_EQ(music, 0.75f);
    EXPECT_EQ(second.GetStarsForLevel("L2"), 3);
    // Completion means having an entry, whatever its stars: L1 was finished with 0 and still
    // counts.
    EXPECT_TRUE(second.IsLevelCompleted("L1"));
    EXPECT_EQ(second.GetStarsForLevel("L1"), 0);
    EXPECT_TRUE(second.IsPlayerUnlocked("H2"));
    EXPECT_FALSE(second.IsPlayerUnlocked("H1"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Failed to load data, resetting"));
}

TEST_F(GameManagerTest, SaveFromAnotherDeviceIsReplacedByAFreshRecord) {
    std::string foreign;
    {
        // The key depends on the device identifier kept in the data directory, so a second
        // directory acts as a second device. The block ends before the manager starts, which puts
        // the fixture's directory back in use.
        test::TempDataDirectory otherDevice;
        EncryptedJsonSaver<GameDataStore> saver("save");
        GameDataStore rich;
        rich.currency = 5000;
        saver.Save(rich);
        foreign = files::ReadAll(otherDevice.File("save"));
    }
    files::WriteAtomically(dir.File("save"), foreign);
    GameManager& manager = StartManager();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Failed to load data, resetting"));
    EXPECT_EQ(manager.GetCurrency(), 0);
    EXPECT_EQ(SaveText(), k_FreshRecord);
}

TEST_F(GameManagerTest, BalancesStopAtTheEndsOfTheir32BitRange) {
    constexpr int32_t k_Max = std::numeric_limits<int32_t>::max();
    constexpr int32_t k_Min = std::numeric_limits<int32_t>::min();
    GameManager& manager = StartManager();
    struct Step {
        void (GameManager::*change)(int32_t);
        int32_t amount;
        int32_t (GameManager::*balance)() const;
        int32_t expected;
    };
    // Rows run in order on one manager, each from the balance the row before it left. Currency
    // goes to 2147483647, stays there on +5, falls to 0, then to -2147483647, and taking 10 more
    // stops at -2147483648.
    const Step steps[] = {
        {&GameManager::AddCurrency, k_Max, &GameManager::GetCurrency, k_Max},
        {&GameManager::AddCurrency, 5, &GameManager::GetCurrency, k_Max},
        {&GameManager::SubCurrency, k_Max, &GameManager::GetCurrency, 0},
        {&GameManager::SubCurrency, k_Max, &GameManager::GetCurrency, -k_Max},
        {&GameManager::SubCurrency, 10, &GameManager::GetCurrency, k_Min},
        {&GameManager::AddGems, k_Min, &GameManager::GetGems, k_Min},
        {&GameManager::AddGems, -1, &GameManager::GetGems, k_Min},
        {&GameManager::SubtractGems, k_Min, &GameManager::GetGems, 0},
        {&GameManager::SubtractGems, k_Min, &GameManager::GetGems, k_Max},
    };
    // The last gem rows subtract the minimum, whose negation does not fit in 32 bits: from
    // -2147483648 that gives 0, and from 0 it would give 2147483648, which is held at 2147483647.
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.amount << " -> " << step.expected);
        (manager.*step.change)(step.amount);
        EXPECT_EQ((manager.*step.balance)(), step.expected);
    }
    GameManager& restarted = RestartManager(manager);
    EXPECT_EQ(restarted.GetCurrency(), k_Min);
    EXPECT_EQ(restarted.GetGems(), k_Max);
}

TEST_F(GameManagerTest, AVolumeWithNoJsonFormDoesNotCostTheProgress) {
    GameManager& manager = StartManager();
    manager.AddCurrency(40);
    manager.CompleteLevel("L1", 2);
    // JSON has no number for infinity. The record must still be written so that it parses, or the
    // coins and stars beside it would be lost.
    manager.SetVolumes(std::numeric_limits<float>::infinity(), 0.5f, 0.5f, true);
    GameManager& restarted = RestartManager(manager);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Failed to load data, resetting"));
    EXPECT_EQ(restarted.GetCurrency(), 40);
    EXPECT_EQ(restarted.GetStarsForLevel("L1"), 2);
    float master = 0, sfx = 0, music = 0;
    restarted.GetVolumes(master, sfx, music);
    // NaN equals nothing, itself included, so isnan is needed here instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(master));
    EXPECT_EQ(sfx, 0.5f);
}

TEST_F(GameManagerTest, VolumesMapToMixerDecibelsOnALogarithmicScale) {
    GameManager& manager = StartManager();
    struct Row {
        float volume;
        float db;
    };
    // The scale is not linear: half volume is about -12 dB, where a straight line from -80 to 0
    // would give -40. Expected values are rounded to two decimals, hence the tolerance.
    for (Row row : {Row{0, -80.0f}, Row{0.1f, -39.24f}, Row{0.25f, -24.06f}, Row{0.5f, -12.13f}, Row{0.75f, -5.05f},
                    Row{1, 0.0f}}) {
        SCOPED_TRACE(row.volume);
        manager.SetVolumes(row.volume, row.volume, row.volume, false);
        EXPECT_NEAR(MixerDb("Master"), row.db, 0.005f);
        EXPECT_NEAR(MixerDb("Music"), row.db, 0.005f);
    }
    manager.SetVolumes(0, 1, 1, false);
    EXPECT_EQ(MixerDb("Master"), -80.0f);
    EXPECT_EQ(MixerDb("Sfx"), 0.0f);
}

TEST_F(GameManagerTest, SetVolumesClampsForTheMixerButStoresTheValuesAsGiven) {
    GameManager& manager = StartManager();
    // The mixer gets 1.5 as full volume (0 dB) and -1 as silence (-80 dB), while memory and file
    // keep the raw numbers.
    manager.SetVolumes(1.5f, -1.0f, 0.5f, true);
    EXPECT_EQ(MixerDb("Master"), 0.0f);
    EXPECT_EQ(MixerDb("Sfx"), -80.0f);
    EXPECT_NEAR(MixerDb("Music"), -12.13f, 0.005f);
    float master = 0, sfx = 0, music = 0;
    manager.GetVolumes(master, sfx, music);
    EXPECT_EQ(master, 1.5f);
    EXPECT_EQ(sfx, -1.0f);
    EXPECT_EQ(music, 0.5f);
    RestartManager(manager).GetVolumes(master, sfx, music);
    EXPECT_EQ(master, 1.5f);
    EXPECT_EQ(sfx, -1.0f);
}

TEST_F(GameManagerTest, FirstFrameAppliesTheStoredVolumesWithoutRewritingTheFile) {
    StartManager().SetVolumes(0.5f, 0.25f, 1, true);
    // Restarted by hand instead of with RestartManager, so the mixer can be moved to 5 in between.
    // The Master level checked after the step then cannot be a leftover of the first SetVolumes.
    engine.DestroyImmediately(&GameManager::instance()->Owner());
    mixer.SetFloat("Master", 5);
    StartManager();
    const std::string before = SaveBytes();
    Step();
    EXPECT_NEAR(MixerDb("Master"), -12.13f, 0.005f);
    EXPECT_NEAR(MixerDb("Sfx"), -24.06f, 0.005f);
    EXPECT_EQ(SaveBytes(), before);
}

TEST_F(GameManagerTest, SetVolumesWithoutAMixerChangesNothingEvenWhenSaving) {
    GameManager& manager = StartManager(/*withMixer=*/false);
    const std::string before = SaveBytes();
    // Without a mixer the call stores nothing, so the volumes stay at 1 and the save flag has no
    // effect.
    manager.SetVolumes(0.2f, 0.2f, 0.2f, true);
    float master = 0, sfx = 0, music = 0;
    manager.GetVolumes(master, sfx, music);
    EXPECT_EQ(master, 1.0f);
    EXPECT_EQ(SaveBytes(), before);
}

TEST_F(GameManagerTest, AnAbsentParameterNameSkipsOnlyItsChannelWhileAnEmptyOneIsUsed) {
    mixer.exposedParameters.push_back({"", 0});
    GameManager& manager = StartManager();
    manager.sfxVolumeParameter.reset();
    manager.musicVolumeParameter = "";
    // -3 is neither the initial 0 nor the -80 that volume 0 maps to, so a channel left alone can
    // be told from one that was written.
    mixer.SetFloat("Sfx", -3);
    mixer.SetFloat("Music", -3);
    manager.SetVolumes(0, 0, 0, false);
    EXPECT_EQ(MixerDb("Master"), -80.0f);
    EXPECT_EQ(MixerDb("Sfx"), -3.0f);
    EXPECT_EQ(MixerDb("Music"), -3.0f);
    EXPECT_EQ(MixerDb(""), -80.0f);
}

TEST_F(GameManagerTest, UnknownIdsAreWarnedAboutAndLeaveTheFileUntouched) {
    GameManager& manager = StartManager();
    manager.CompleteLevel("L1", 2);
    const std::string before = SaveBytes();
    log.Clear();

    manager.CompleteLevel("Nope", 3);
    EXPECT_FALSE(manager.IsLevelCompleted("l1"));  // ids are case-sensitive
    // The star lookup goes through the completion check, which is why this call logs the "Cannot
    // check if level" warning.
    EXPECT_EQ(manager.GetStarsForLevel("Nope"), 0);
    EXPECT_FALSE(manager.IsPlayerUnlocked("Nobody"));
    manager.UnlockPlayer("Nobody");
    manager.SelectPlayer("Nobody");

    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "[GAME] Cannot complete level with id = Nope. Not in level list",
                  "[GAME] Cannot check if level with id = l1 is completed. Not in level list",
                  "[GAME] Cannot check if level with id = Nope is completed. Not in level list",
                  "[GAME] Cannot check if player with id = Nobody is unlocked. Not in player list",
                  "[GAME] Cannot unlock player with id = Nobody. Not in player list",
                  "[GAME] Cannot select player with id = Nobody. Not in player list",
              }));
    EXPECT_EQ(SaveBytes(), before);
    EXPECT_EQ(manager.GetStarsForLevel("L1"), 2);
}

TEST_F(GameManagerTest, ProgressOnlyAccumulates) {
    GameManager& manager = StartManager();
    manager.CompleteLevel("L1", 3);
    // A worse result leaves the best one in place: 3 stars, then 1, stays 3. Repeating a
    // completion or an unlock adds no second entry either.
    manager.CompleteLevel("L1", 1);
    EXPECT_EQ(manager.GetStarsForLevel("L1"), 3);
    manager.CompleteLevel("L1", 3);
    manager.UnlockPlayer("H1");
    manager.UnlockPlayer("H1");
    manager.SelectPlayer("H1");
    EXPECT_EQ(SaveText(),
              R"({"masterVolume":1,"sfxVolume":1,"musicVolume":1,"currency":0,"gems":0,)"
              R"("completedLevels":[{"id":"L1","numberOfStars":3}],)"
              R"("unlockedPlayers":[{"id":"H1","numberOfStars":0}],"selectedPlayer":"H1"})");
    EXPECT_FALSE(manager.IsLevelCompleted("L2"));
}

// A component that spends coins from its frame step, as a shop button would.
class CoinSpender : public Component {
public:
    int frames = 0;

protected:
    void OnFrame() override {
        ++frames;
        // The balance changes in the first frame only, so there is one failed save to count, while
        // frames keeps counting to show that later steps still run.
        if (frames == 1) GameManager::instance()->AddCurrency(10);
    }
};

TEST_F(GameManagerTest, SaveFailingInAFrameStepIsLoggedAndPlayGoesOn) {
    StartManager();
    auto* spender = &Create("Shop").AddComponent<CoinSpender>();
    const std::string before = SaveBytes();
    // Cuts the write off partway, so a save written straight over the old file would leave it
    // damaged.
    WriteFaults::FailAfterBytes(20);
    Step(3);
    EXPECT_EQ(spender->frames, 3);
    // The save reports its own failure; nothing escapes the step that changed the coins.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[GAME] Cannot save the progress to '" + dir.File("save") +
                                                  "': cannot write '" + dir.File("save") +
                                                  "': no space left (injected fault)"));
    EXPECT_EQ(GameManager::instance()->GetCurrency(), 10);  // the value in memory stays changed
    EXPECT_EQ(SaveBytes(), before);                          // the previous save is intact
    EXPECT_EQ(RestartManager(*GameManager::instance()).GetCurrency(), 0);
}

TEST_F(GameManagerTest, ACopyInALaterSceneRemovesItselfAndTheFirstKeepsItsState) {
    // This copy gets no catalogues or mixer, so the level lookup at the end depends on the first
    // manager still being the instance.
    engine.Scenes().RegisterScene("Level1", [](Scene& scene) { scene.CreateObject("GameManager").AddComponent<GameManager>(); });
    GameManager& manager = StartManager();
    manager.AddCurrency(7);
    Step();
    ASSERT_TRUE(engine.Scenes().LoadScene("Level1"));
    Step(2);
    EXPECT_EQ(GameManager::instance(), &manager);
    EXPECT_EQ(engine.FindComponents<GameManager>().size(), 1u);
    EXPECT_EQ(manager.GetCurrency(), 7);
    ASSERT_NE(manager.GetLevelForCurrentScene(), nullptr);
    EXPECT_EQ(manager.GetLevelForCurrentScene()->id, "L1");
}

TEST_F(GameManagerTest, TheMainMenuSceneHoldsTheManagerWithItsCataloguesAndMixer) {
    InstallContent(engine);
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("MainMenu")) << ::testing::PrintToString(log.Texts(LogLevel::Error));
    ASSERT_TRUE(GameManager::instanceExists());
    const GameManager& manager = *GameManager::instance();
    ASSERT_TRUE(manager.levelList);
    EXPECT_TRUE(manager.levelList->ContainsKey("meadow"));
    ASSERT_TRUE(manager.playerList);
    EXPECT_TRUE(manager.playerList->ContainsKey("bramble"));
    ASSERT_TRUE(manager.gameMixer);
    // These names differ from the fixture's Master, Sfx and Music, so they must come from the
    // scene's own content.
    EXPECT_EQ(manager.masterVolumeParameter, "MasterVolume");
    EXPECT_EQ(manager.sfxVolumeParameter, "SFXVolume");
    EXPECT_EQ(manager.musicVolumeParameter, "MusicVolume");
    EXPECT_TRUE(files::Exists(dir.File("save")));
}

// Null is the normal answer when no catalogue entry names the active scene, so callers have to
// check the result before using it.
TEST_F(GameManagerTest, NoCatalogueLevelOutsideCatalogueScenes) {
    EXPECT_EQ(StartManager().GetLevelForCurrentScene(), nullptr);
}

}  // namespace
}  // namespace hb
