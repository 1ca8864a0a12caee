// The two battles played headless with towers placed by code: waves shot down and the
// win screen with saved stars, a wall that blocks the bridges and rams that break it,
// crows over it, slows that stack by the strongest, loot and income, prices, and towers
// sold or upgraded while enemies are in range.
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/content/StateHash.h"
#include "game/battle/agents/AgentConfiguration.h"
#include "game/battle/waves/Wave.h"
#include "engine/nav/PathAgent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/battle/agents/AgentSlower.h"
#include "game/battle/affectors/AttackAffector.h"
#include "game/battle/agents/AttackingAgent.h"
#include "game/battle/ui/EndGameScreen.h"
#include "game/battle/towers/SingleTowerPlacementArea.h"
#include "game/battle/towers/TowerLevel.h"
#include "game/battle/towers/TowerPlacementGrid.h"
#include "game/data/GameManager.h"
#include "tests/game/battle/TowerBattleSupport.h"

namespace hb::test {
namespace {

// Plays whole battles headless on loaded scenes and judges them by what the level, its money and
// its agents show afterwards. A typical test loads a battle, places towers, rewrites the first
// wave and then calls BuildingCompleted(), which lets the enemies come. StepUntil() runs the
// simulation at 50 steps a second until a condition holds or its step budget ends, so 50 * 120
// means two minutes of battle. Towers and agents can disappear during a step, so what must outlive
// them is kept as a handle or a count. The replay test at the end builds its own engine and
// compares hashes of the final state.
class TowerBattleTest : public TowerBattleFixture {
protected:
    // The spawn instructions keep the address of what this returns, so it hands out the library's
    // asset by reference and not a local copy.
    AgentConfiguration& Kind(const std::string& file) {
        return engine.GetSystem<ContentLibrary>()->LoadAsset<AgentConfiguration>(file);
    }
    // Replaces the first wave with `count` enemies of `kind` from `gate`, `gap` seconds apart.
    void ScriptFirstWave(const std::string& kind, const std::string& gate, int count, float gap = 1) {
        // The wave is edited in place, so this has to run before BuildingCompleted() starts the
        // waves. Clearing first leaves nothing of the scene's own spawns in this wave; the later
        // waves stay as the scene has them.
        Wave& first = *level->waveManager()->waves.front();
        first.spawnInstructions.clear();
        for (int i = 0; i < count; ++i)
            first.spawnInstructions.push_back(SpawnInstruction{&Kind(kind), gap, Find<Node>(gate)});
    }
    // Nine towers: one on each of six single pads and three on the yard's grid. On the grid, x
    // counts cells along the row, and the places 0, 2 and 6 leave room for towers wider than one
    // cell.
    void FortifyMeadow() {
        Place("Laser", "Placement/PadCrossroads");
        Place("Laser", "Placement/PadOrchard");
        Place("Cannon", "Placement/PadYardWest");
        Place("Missile", "Placement/PadYardEast");
        Place("Laser", "Placement/PadHillside");
        Place("Laser", "Placement/PadBrook");
        for (int x : {0, 6}) Place("Laser", "Placement/YardGate", {x, 0});
        Place("SlowField", "Placement/YardGate", {2, 0});
    }
    // Both bridges walled off with two towers each.
    void WallTheBridges() {
        // A gate's row is four cells long and a tower covers two of them, so towers at x = 0 and x
        // = 2 close it without a gap. With two gates that makes four towers.
        for (const char* grid : {"Placement/WestBridgeGate", "Placement/EastBridgeGate"})
            for (int x : {0, 2}) Place("Income", grid, {x, 0});
    }
};

TEST_F(TowerBattleTest, TowersShootTheWavesDownAndTheWinOpensTheEndScreenWithSavedStars) {
    // The menu scene is loaded first because the test needs a GameManager: the stars are read back
    // from it after the battle.
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("MainMenu"));
    ASSERT_TRUE(GameManager::instanceExists());
    Load("Battle01");
    FortifyMeadow();
    auto* screen = Find<EndGameScreen>("EndGame");
    ASSERT_NE(screen, nullptr);
    // One step passes before the canvas is read, so the check sees the screen as it stands once
    // the scene is running.
    Step();
    EXPECT_FALSE(screen->endGameCanvas->IsEnabled());
    level->BuildingCompleted();
    // 60 * 50 * 6 is 18000 steps, six minutes of battle, as the upper limit for all the waves.
    ASSERT_TRUE(StepUntil([&] { return level->isGameOver(); }, 60 * 50 * 6));
    EXPECT_EQ(level->levelState(), LevelState::Win);
    EXPECT_TRUE(screen->isOpen());
    EXPECT_TRUE(screen->endGameCanvas->IsEnabled());
    EXPECT_EQ(screen->endGameMessageText->text, "MEADOW SIEGE COMPLETE!");
    const int stars = GameManager::instance()->GetStarsForLevel("meadow-siege");
    // The saved stars must equal what the screen itself works out from the finished battle, so
    // saving and display cannot drift apart. The exact number is left open, with one star as the
    // least a win may give.
    EXPECT_EQ(stars, screen->CalculateFinalScore());
    EXPECT_GE(stars, 1);
    EXPECT_TRUE(GameManager::instance()->IsLevelCompleted("meadow-siege"));
    // Meadow Siege is followed by River Crossing in the catalogue.
    EXPECT_TRUE(screen->nextLevelButton->Owner().ActiveSelf());
}

TEST_F(TowerBattleTest, TowersFightOnlyWhileTheWavesRun) {
    Load("Battle01");
    // The level has listeners of its own, so the test compares with this starting count instead of
    // with zero. A placed tower adds exactly one and must take it away when it goes.
    const int listeners = level->levelStateChanged.SubscriberCount();
    Tower& laser = Place("Laser", "Placement/PadOrchard");
    EXPECT_EQ(level->levelStateChanged.SubscriberCount(), listeners + 1);
    // Looked up anew at each check, so the answer comes from the level the tower has at that
    // moment.
    auto attack = [&] { return laser.currentTowerLevel()->Owner().GetComponentInChildren<AttackAffector>(true); };
    EXPECT_FALSE(attack()->IsEnabled());
    // Four seconds take the level into its Building state, and the attack has to stay off there
    // too, not just before it.
    Step(200);
    EXPECT_EQ(level->levelState(), LevelState::Building);
    EXPECT_FALSE(attack()->IsEnabled());
    level->BuildingCompleted();
    Step();
    EXPECT_TRUE(attack()->IsEnabled());
    // The reference to the tower is useless once it is sold and the step has removed it; the
    // handle can still be asked whether the object lives.
    const ObjectHandle handle = laser.Handle();
    laser.Sell();
    Step();
    EXPECT_FALSE(Object::IsAlive(handle));
    EXPECT_EQ(level->levelStateChanged.SubscriberCount(), listeners);
}

TEST_F(TowerBattleTest, PricesAndRefunds) {
    Load("Battle01");
    // Refunds depend on the level's state, so the test first waits four seconds until the level is
    // in Building.
    Step(200);
    ASSERT_EQ(level->levelState(), LevelState::Building);
    Tower& cannon = Place("Cannon", "Placement/PadOrchard");
    EXPECT_EQ(cannon.purchaseCost(), 10);
    // While building, a tower gives back everything paid for it: 10 for a new cannon.
    EXPECT_EQ(cannon.GetSellLevel(), 10);
    EXPECT_EQ(cannon.GetCostForNextLevel(), 20);
    EXPECT_TRUE(cannon.UpgradeTower());
    EXPECT_TRUE(cannon.UpgradeTower());
    // The cannon has three levels, numbered 0 to 2. Two upgrades reach the last one, so the third
    // is refused and the cost of a next level reads -1.
    EXPECT_FALSE(cannon.UpgradeTower());
    EXPECT_EQ(cannon.GetCostForNextLevel(), -1);
    // 10 + 20 + 40 = 70, the purchase and both upgrades, still refunded in full.
    EXPECT_EQ(cannon.GetSellLevel(), 70);
    level->BuildingCompleted();
    // Once the waves may come, the refund is the current level's own sell value. It falls from 70
    // to 30 without a step in between, and a downgrade to the middle level brings it to 15.
    EXPECT_EQ(cannon.GetSellLevel(), 30);
    EXPECT_TRUE(cannon.DowngradeTower());
    EXPECT_EQ(cannon.GetSellLevel(), 15);
    // Levels outside 0 to 2 are refused on both sides, with false as the answer.
    EXPECT_FALSE(cannon.UpgradeTowerToLevel(3));
    EXPECT_FALSE(cannon.UpgradeTowerToLevel(-1));
}

TEST_F(TowerBattleTest, UpgradingKeepsTheCurrentHealthAsAWholeNumber) {
    Load("Battle01");
    Tower& cannon = Place("Cannon", "Placement/PadOrchard");
    EXPECT_EQ(cannon.configuration.currentHealth(), 100);
    // Health is kept as a number, not as a share: 30 of 100 stays 30 when the maximum grows to
    // 140, where keeping the share would give 42.
    cannon.configuration.SetHealth(30);
    cannon.UpgradeTower();  // maximum 140
    EXPECT_EQ(cannon.configuration.maxHealth, 140);
    EXPECT_EQ(cannon.configuration.currentHealth(), 30);
    // 13 of 22 would become 12 by the ratio there and back; it stays 13.
    cannon.configuration.SetHealth(13.4f);
    cannon.UpgradeTower();
    EXPECT_EQ(cannon.configuration.currentHealth(), 13);
}

TEST_F(TowerBattleTest, ATowerWallBlocksTheBridgesRamsBreakThroughAndTheCellsClear) {
    Load("Battle02");
    WallTheBridges();
    auto* westGrid = Find<TowerPlacementGrid>("Placement/WestBridgeGate");
    // Proves that the wall really stands before the wave starts; otherwise the rams could simply
    // walk through and the later checks would mean nothing.
    ASSERT_TRUE(westGrid->IsOccupied({0, 0}));
    ScriptFirstWave("assets/battle/Ram.json", "Paths/WestGate", 3, 1);
    level->BuildingCompleted();
    // Being blocked and attacking are passing states, so both flags are gathered at every step and
    // stay set once seen.
    bool sawBlocked = false, sawAttacking = false;
    const size_t towers = LiveTowers().size();
    ASSERT_TRUE(StepUntil([&] {
        for (Agent* a : LiveAgents()) {
            sawBlocked |= a->isPathBlocked();
            sawAttacking |= a->state() == Agent::State::Attacking;
        }
        // Stops at the first fallen tower, while the rest of the wall still stands. The count of
        // free cells below relies on that.
        return LiveTowers().size() < towers;
    }, 50 * 120));
    EXPECT_TRUE(sawBlocked);
    EXPECT_TRUE(sawAttacking);
    // The broken tower's cells are free again and the rams walk on.
    int freeCells = 0;
    for (const char* grid : {"Placement/WestBridgeGate", "Placement/EastBridgeGate"})
        for (int x = 0; x < 4; ++x) freeCells += !Find<TowerPlacementGrid>(grid)->IsOccupied({x, 0});
    // Of the eight cells of both gates exactly two are free: the width of the one broken tower.
    // Zero would mean that its cells stayed taken after its death.
    EXPECT_EQ(freeCells, 2);
    EXPECT_TRUE(StepUntil([&] {
        for (Agent* a : LiveAgents())
            if (a->state() == Agent::State::OnCompletePath && !a->navMeshNavMeshAgent()->IsStopped()) return true;
        // No agent left also ends the wait, for the case that none is there any more to be seen
        // walking.
        return LiveAgents().empty();
    }, 50 * 30));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TowerBattleTest, ACrowFliesOverTheWall) {
    Load("Battle02");
    WallTheBridges();
    ScriptFirstWave("assets/battle/Crow.json", "Paths/WestGate", 1);
    const float before = level->GetAllHomeBasesHealth();
    level->BuildingCompleted();
    // The home base can lose health only if the crow gets past the wall. The four towers counted
    // afterwards show that it passed over them and broke none.
    EXPECT_TRUE(StepUntil([&] { return level->GetAllHomeBasesHealth() < before; }, 50 * 90));
    EXPECT_EQ(LiveTowers().size(), 4u);
}

TEST_F(TowerBattleTest, SlowsStackByTheStrongestAndLetGoWhenTheTowerGoes) {
    Load("Battle01");
    Tower& mild = Place("SlowField", "Placement/YardGate", {0, 0});    // 0.6
    Tower& strong = Place("SlowField", "Placement/YardGate", {4, 0});  // 0.3 at its third level
    // Levels count from zero, so 2 is the third level with its factor of 0.3.
    strong.UpgradeTowerToLevel(2);
    ScriptFirstWave("assets/battle/Boar.json", "Paths/NorthGate", 1);
    level->BuildingCompleted();
    float slowest = 1e9f;
    Agent* boar = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        for (Agent* a : LiveAgents()) boar = a;
        // Until the first enemy has spawned there is nothing to measure.
        if (!boar) return false;
        slowest = std::min(slowest, boar->navMeshNavMeshAgent()->speed);
        // The slower is on the boar only once a field has touched it, so it is asked for before
        // its effects are counted. Two effects mean that both fields hold the boar at the same
        // time.
        return boar->GetComponent<AgentSlower>() && boar->GetComponent<AgentSlower>()->currentEffects().size() == 2;
    }, 50 * 120));
    // The strongest factor counts alone: 0.3 of the boar's own speed, not 0.6 * 0.3 = 0.18.
    EXPECT_NEAR(boar->navMeshNavMeshAgent()->speed, 0.3f * boar->originalMovementSpeed(), 1e-4f);
    // Selling both towers gives the boar its own speed back.
    mild.Sell();
    Step();
    // With the weaker field gone the stronger still holds, so the speed must not change yet.
    EXPECT_NEAR(boar->navMeshNavMeshAgent()->speed, 0.3f * boar->originalMovementSpeed(), 1e-4f);
    strong.Sell();
    Step(2);
    EXPECT_NEAR(boar->navMeshNavMeshAgent()->speed, boar->originalMovementSpeed(), 1e-4f);
}

TEST_F(TowerBattleTest, KillsPayLootAndIncomeTowersPayOnlyDuringWaves) {
    Load("Battle01");
    Step(200);
    Place("Income", "Placement/PadCrossroads");
    const int start = level->currency().currentCurrency();
    // Eleven seconds would be enough for two payments of the tower, which pays every five seconds
    // during waves.
    Step(50 * 11);
    EXPECT_EQ(level->currency().currentCurrency(), start);  // building: no income at all
    ScriptFirstWave("assets/battle/Boar.json", "Paths/NorthGate", 1, 0.5f);
    level->BuildingCompleted();
    // Read right after the waves are released, so that the sum below holds nothing but what came
    // in since.
    const int waves = level->currency().currentCurrency();
    // Ten seconds and five spare steps, so payments due exactly at ten seconds are included. That
    // makes five from the level and two from the tower, 35 in all.
    Step(50 * 10 + 5);
    // The level's own income (5 every 2 s) and the tower's (5 every 5 s).
    EXPECT_EQ(level->currency().currentCurrency() - waves, 5 * 5 + 2 * 5);
    ASSERT_FALSE(LiveAgents().empty());
    Agent* boar = LiveAgents().front();
    const int beforeKill = level->currency().currentCurrency();
    // Damage far above any health kills in one blow. It carries the laser's alignment, so it
    // counts as coming from the towers' side, and the loot of 6 is paid at once, before another
    // step.
    boar->TakeDamage(1e6f, boar->position(), level->towerLibrary->operator[]("Laser")->configuration.alignmentProvider());
    EXPECT_EQ(level->currency().currentCurrency(), beforeKill + 6);
}

TEST_F(TowerBattleTest, TowersSoldAndUpgradedWithEnemiesInRangeLeaveNoListenerBehind) {
    Load("Battle01");
    ScriptFirstWave("assets/battle/Hare.json", "Paths/NorthGate", 12, 0.3f);
    level->BuildingCompleted();
    Tower* laser = &Place("Laser", "Placement/PadCrossroads");
    Tower* slow = &Place("SlowField", "Placement/PadOrchard");
    Tower* missile = &Place("Missile", "Placement/PadYardEast");
    // Forty rounds of ten steps are eight seconds, while twelve hares spaced 0.3 seconds apart
    // arrive. The changes come every third, fourth and fifth round, so they meet in shifting
    // combinations.
    for (int round = 0; round < 40; ++round) {
        Step(10);
        // When the upgrade is refused, as at the highest level, the tower goes down one level
        // instead, so its level keeps changing throughout the loop.
        if (round % 3 == 0) laser->UpgradeTower() || laser->DowngradeTower();
        if (round % 4 == 0) slow->UpgradeTower() || slow->DowngradeTower();
        if (round % 5 == 0) {
            missile->Sell();
            // The new missile takes the same pad in the same step, so a sale has to free its area
            // at once. The pointer moves to the new tower because the old one is about to vanish.
            missile = &Place("Missile", "Placement/PadYardEast");
        }
    }
    laser->Sell();
    slow->Sell();
    missile->Sell();
    Step(3);
    for (Agent* a : engine.FindComponents<Agent>()) {
        SCOPED_TRACE(a->Owner().name);
        // The home-base attacker listens to died; nothing of a tower listens to removed.
        EXPECT_EQ(a->removed.SubscriberCount(), a->GetComponent<AgentSlower>() ? 1 : 0);
        // Compared exactly: a speed that came back with a small rounding error after the slowing
        // ended would fail.
        EXPECT_EQ(a->navMeshNavMeshAgent()->speed, a->originalMovementSpeed());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Plays thirty seconds (1500 steps of 0.02 s) of the first battle in an engine of its own and
// boils the end down to one number. Nothing is shared between two calls except the content on
// disk, so equal results must come from equal seeds and equal towers.
uint64_t TowerBattleHash(uint32_t seed) {
    LogCapture quiet;
    EngineOptions options;
    options.seed = seed;
    Engine engine(options);
    InstallNavigation(engine);
    InstallPhysics(engine);
    InstallContent(engine, HB_SOURCE_DIR "/content");
    engine.Scenes().LoadSceneImmediately("Battle01");
    LevelManager* level = LevelManager::instance();
    const TowerLibrary& library = *level->towerLibrary;
    struct Spot {
        const char* kind;
        const char* area;
    };
    for (Spot s : {Spot{"Cannon", "PadYardWest"}, Spot{"Missile", "PadYardEast"}, Spot{"Laser", "PadOrchard"}}) {
        // The library's tower is the pattern; a copy of it is what gets initialized on the area.
        Tower& tower = CopyOf(*library[s.kind]);
        SceneObject* area = nullptr;
        for (const auto& root : engine.Scenes().ActiveScene()->Roots())
            if (root->name == "Placement") area = root->Find(s.area);
        tower.Initialize(area->GetComponent<SingleTowerPlacementArea>(), {0, 0});
    }
    level->BuildingCompleted();
    for (int i = 0; i < 1500; ++i) engine.Step(0.02f);
    // The money is mixed into the hash, so two runs that differ just in currency differ here too.
    // Both are read before the scenes are unloaded, since the level goes with them.
    const uint64_t hash = ComputeStateHash(engine) ^ static_cast<uint64_t>(level->currency().currentCurrency());
    engine.Scenes().UnloadAll();
    return hash;
}

TEST(TowerBattleReplayTest, TheSameSeedAndTowersEndInTheSameState) {
    const uint64_t first = TowerBattleHash(7);
    EXPECT_EQ(TowerBattleHash(7), first);
    // Another seed must end differently. Without this the equality above would also hold for a
    // hash that ignores the battle.
    EXPECT_NE(TowerBattleHash(8), first);
}

}  // namespace
}  // namespace hb::test
