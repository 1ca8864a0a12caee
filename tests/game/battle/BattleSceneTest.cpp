// The two battles of the game's content, played headless: waves on their script, forks
// taken in turn and by weight, bases that lose health per arrival, a loss, a win by a test
// that kills every enemy, and a crow that pushes over the river.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/base/Transform.h"
#include "engine/physics/BoxShape.h"
#include "game/audio/SoundSet.h"
#include "game/battle/agents/AgentConfiguration.h"
#include "game/battle/health/Damager.h"
#include "game/battle/agents/HomeBaseAttacker.h"
#include "game/battle/health/SimpleAlignment.h"
#include "game/battle/waves/Wave.h"
#include "tests/game/battle/BattleSceneFixture.h"

namespace hb::test {
namespace {

// Plays the two content battles headless and checks their spawning, path choices, base damage and
// endings. A test loads a scene, changes a wave, a base or a fork where it needs to, and only then
// calls BuildingCompleted, which lets the enemies come. From there it steps frame by frame and
// samples the live agents between steps. ForkWatch turns those samples into the list of branches
// taken, and KillAll empties the field so that no enemy reaches a base. Event subscriptions go in
// before BuildingCompleted so that the first wave is not missed.
class BattleSceneTest : public BattleSceneFixture {
protected:
    // Records, every frame, the node each agent leaves a given node for.
    struct ForkWatch {
        explicit ForkWatch(std::string watched) : fork(std::move(watched)) {}
        std::string fork;
        std::vector<std::string> taken;
        // The node name each agent had at the previous sample. An agent seen for the first time
        // gets an empty name here, so its first sighting never counts as leaving a named fork.
        std::map<const Agent*, std::string> last;
        void Observe(const std::vector<Agent*>& agents) {
            for (Agent* a : agents) {
                const std::string now = a->currentNode() ? a->currentNode()->Owner().name : "";
                std::string& before = last[a];
                // Records a departure once, on the sample where the name changes: Crossroads,
                // Crossroads, Orchard adds a single "Orchard". This needs a sample every frame,
                // since a stay at the fork between two samples would go unseen.
                if (before == fork && now != fork) taken.push_back(now);
                before = now;
            }
        }
    };
    Wave& WaveAt(int index) { return *level->waveManager()->waves[static_cast<size_t>(index)]; }
    AgentConfiguration& Kind(const std::string& file) {
        return engine.GetSystem<ContentLibrary>()->LoadAsset<AgentConfiguration>(file);
    }
    void KillAll() {
        // LiveAgents hands over its own list, so agents that leave the field as they fall do not
        // disturb the loop.
        for (Agent* a : LiveAgents()) a->TakeDamage(1e6f, a->position(), nullptr);
    }
};

TEST_F(BattleSceneTest, BothBattlesOpenWithATimedIntroThenWaitForTheStartButton) {
    for (const char* scene : {"Battle01", "Battle02"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        EXPECT_EQ(level->levelState(), LevelState::Intro);
        EXPECT_GE(level->waveManager()->totalWaves(), 5);
        EXPECT_LE(level->waveManager()->totalWaves(), 10);
        // Long enough to outlast the intro. The level must then rest in Building with an empty
        // field, because nothing here calls BuildingCompleted.
        Step(250);
        EXPECT_EQ(level->levelState(), LevelState::Building);
        EXPECT_TRUE(LiveAgents().empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
}

TEST_F(BattleSceneTest, WavesSpawnTheirScriptInOrderOnTheirDelays) {
    Load("Battle01");
    struct Expected {
        std::string kind;
        float delay;
        int wave;
    };
    std::vector<Expected> script;
    std::vector<float> timeToNext;  // 0 for a plain wave
    for (int w = 0; w < level->waveManager()->totalWaves(); ++w) {
        Wave& wave = WaveAt(w);
        auto* timed = dynamic_cast<TimedWave*>(&wave);
        timeToNext.push_back(timed ? timed->timeToNextWave : 0);
        for (const SpawnInstruction& i : wave.spawnInstructions)
            script.push_back({i.agentConfiguration->agentTemplate->Owner().name, i.delayToSpawn, w});
    }
    std::vector<float> waveStarts;
    // Subscribed before BuildingCompleted so the first wave's start becomes entry 0. The size
    // check after the loop relies on one entry for each wave, and the later indexing relies on
    // that check.
    level->waveManager()->waveChanged.Subscribe([&] { waveStarts.push_back(Time::TimeSinceSceneLoad()); });
    std::vector<std::pair<float, std::multiset<std::string>>> frames;  // spawns per frame
    level->BuildingCompleted();
    while (level->levelState() == LevelState::SpawningEnemies && Time::TimeSinceSceneLoad() < 200) {
        Step();
        // Every enemy on the field was born this frame: the one before, all were killed.
        std::multiset<std::string> born;
        for (Agent* a : LiveAgents()) born.insert(a->Owner().name);
        KillAll();
        if (!born.empty()) frames.emplace_back(Time::TimeSinceSceneLoad(), born);
    }
    ASSERT_EQ(waveStarts.size(), timeToNext.size());
    size_t next = 0;
    float previous = waveStarts[0];
    int wave = 0;
    const float frame = kDelta;
    for (const auto& [time, kinds] : frames) {
        std::multiset<std::string> expected;
        // next runs through the whole script across frames, so enemies born together use up
        // consecutive entries. Their kinds are compared as multisets because the order of a scan
        // of the field says nothing about spawn order.
        for (size_t n = 0; n < kinds.size(); ++n, ++next) {
            ASSERT_LT(next, script.size());
            const Expected& e = script[next];
            if (e.wave != wave) {
                wave = e.wave;
                // The first delay of a wave counts from that wave's start, not from the last spawn
                // of the wave before it.
                previous = waveStarts[static_cast<size_t>(wave)];
            }
            expected.insert(e.kind);
            if (n == 0) {
                SCOPED_TRACE(next);
                // Delays below 0.1 s are expected as 0.1 s: an entry with delay 0 that opens a new
                // frame must come 0.1 s after the previous spawn, while one with 0.5 must come
                // after 0.5 s. Stepping in whole frames accounts for the tolerance.
                EXPECT_NEAR(time - previous, std::max(e.delay, 0.1f), 1.5f * frame);
            } else {
                EXPECT_LE(e.delay, 0.0f) << "only zero delays share a frame";
            }
        }
        EXPECT_EQ(kinds, expected);
        previous = time;
    }
    EXPECT_EQ(next, script.size());
    for (size_t w = 1; w < waveStarts.size(); ++w) {
        SCOPED_TRACE(w);
        if (timeToNext[w - 1] > 0) {
            EXPECT_NEAR(waveStarts[w] - waveStarts[w - 1], timeToNext[w - 1], 1.5f * frame);
        }
    }
}

TEST_F(BattleSceneTest, AFixedForkSendsEnemiesDownBothBranchesInTurn) {
    Load("Battle01");
    ForkWatch watch("Crossroads");
    level->BuildingCompleted();
    StepUntil([&] {
        watch.Observe(LiveAgents());
        return watch.taken.size() >= 8;
    }, 4000);
    ASSERT_GE(watch.taken.size(), 8u);
    // The rotation steps before it reads: the first enemy takes the second branch.
    EXPECT_EQ(watch.taken[0], "Orchard");
    // Orchard adds one and WestField takes one away, so staying within 0 and 1 means strict
    // alternation from Orchard. Orchard, WestField, Orchard gives 1, 0, 1; two Orchards running
    // give 2, and a WestField first gives -1.
    int balance = 0;
    for (const std::string& branch : watch.taken) {
        balance += branch == "Orchard" ? 1 : -1;
        ASSERT_TRUE(branch == "Orchard" || branch == "WestField") << branch;
        ASSERT_GE(balance, 0);
        ASSERT_LE(balance, 1);
    }
}

// Without the fork's volume every enemy moves on from its own step, standing at its
// target: it asks the selector once, so no branch is skipped.
TEST_F(BattleSceneTest, AFixedForkAlternatesAlsoForEnemiesThatArriveWithoutItsVolume) {
    Load("Battle01");
    Find<BoxShape>("Paths/Crossroads")->SetEnabled(false);
    ForkWatch watch("Crossroads");
    level->BuildingCompleted();
    StepUntil([&] {
        watch.Observe(LiveAgents());
        return watch.taken.size() >= 4;
    }, 3000);
    ASSERT_GE(watch.taken.size(), 4u);
    // Compares the first four only, since several enemies may leave the fork in the last sampled
    // frame and make the list longer.
    EXPECT_EQ(std::vector<std::string>(watch.taken.begin(), watch.taken.begin() + 4),
              (std::vector<std::string>{"Orchard", "WestField", "Orchard", "WestField"}));
}

TEST_F(BattleSceneTest, ARandomForkSendsEnemiesInProportionToTheWeights) {
    Load("Battle01");
    // A stream of hares through the east gate; the fork sends three in four to the orchard.
    Wave& first = WaveAt(0);
    Node* gate = Find<Node>("Paths/EastGate");
    ASSERT_NE(gate, nullptr);
    first.spawnInstructions.clear();
    // 120 hares 0.15 s apart make a stream of about 18 s, enough departures for the proportion to
    // settle.
    for (int i = 0; i < 120; ++i) first.spawnInstructions.push_back(SpawnInstruction{&Kind("assets/battle/Hare.json"), 0.15f, gate});
    // The stable outlasts the stream: a lost battle freezes the field under its end screen.
    Damageable& stable = Find<PlayerHomeBase>("Bases/Stable")->configuration;
    stable.SetMaxHealth(1e6f);
    stable.SetHealth(1e6f);
    ForkWatch watch("Hillside");
    level->BuildingCompleted();
    StepUntil([&] {
        watch.Observe(LiveAgents());
        return watch.taken.size() >= 120;
    }, 6000);
    ASSERT_GE(watch.taken.size(), 100u);
    const double toOrchard = double(std::count(watch.taken.begin(), watch.taken.end(), "Orchard")) / double(watch.taken.size());
    // With 120 departures about 90 should go to the orchard, and roughly 78 to 102 are accepted. A
    // narrower band would make the check sensitive to the ordinary scatter of random choices.
    EXPECT_NEAR(toOrchard, 0.75, 0.1);
    EXPECT_EQ(std::count(watch.taken.begin(), watch.taken.end(), "Orchard") +
                  std::count(watch.taken.begin(), watch.taken.end(), "Brook"),
              static_cast<long>(watch.taken.size()));
}

TEST_F(BattleSceneTest, EachArrivalCostsTheBaseItsDamageUntilTheBattleIsLostOnce) {
    Load("Battle01");
    PlayerHomeBase* stable = Find<PlayerHomeBase>("Bases/Stable");
    ASSERT_NE(stable, nullptr);
    std::vector<float> losses;
    // A loss of health is a negative difference, so the sign is turned to store losses as positive
    // numbers.
    stable->configuration.damaged.Subscribe([&](HealthChangeInfo i) { losses.push_back(-i.healthDifference()); });
    int failed = 0;
    level->levelFailed.Subscribe([&] { ++failed; });
    level->BuildingCompleted();
    ASSERT_TRUE(StepUntil([&] { return !losses.empty(); }, 3000));
    EXPECT_TRUE(stable->attackSound->GetComponent<AudioSource>()->IsPlaying());
    EXPECT_TRUE(stable->attackPfx->IsAlive());
    ASSERT_TRUE(StepUntil([&] { return level->isGameOver(); }, 6000));
    EXPECT_EQ(level->levelState(), LevelState::Lose);
    EXPECT_EQ(failed, 1);
    float total = 0;
    for (float loss : losses) {
        // The last hit is held to these amounts too: one reported as cut short to 2 would fail
        // here, and one reported beyond the health left would push the total over 100. The
        // arrivals in the scene must therefore bring the stable to exactly zero.
        EXPECT_TRUE(loss == 10 || loss == 5 || loss == 8) << loss;  // a boar, a hare, a crow
        total += loss;
    }
    EXPECT_FLOAT_EQ(total, 100);
    EXPECT_FLOAT_EQ(level->GetAllHomeBasesHealth(), 0);
    // The fallen stable shows it: smoke, a caved-in roof and the defeat sound.
    EXPECT_TRUE(stable->Owner().Find("Fallen")->ActiveSelf());
    EXPECT_FALSE(stable->Owner().Find("Roof")->ActiveSelf());
    SoundSet* sounds = Find<SoundSet>("Battle/Sounds");
    ASSERT_NE(sounds, nullptr);
    EXPECT_TRUE(sounds->Find("defeat")->audio->IsPlaying());
    Step(500);  // the waves go on after a loss; the battle stays lost
    EXPECT_EQ(level->levelState(), LevelState::Lose);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BattleSceneTest, AnArrivalRemovesTheEnemyAfterItsChargeAndAKilledChargerNeverHits) {
    Load("Battle01");
    PlayerHomeBase* stable = Find<PlayerHomeBase>("Bases/Stable");
    level->BuildingCompleted();
    Agent* charging = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        for (Agent* a : LiveAgents())
            if (a->state() == Agent::State::PathComplete) charging = a;
        return charging != nullptr;
    }, 3000));
    EXPECT_TRUE(charging->GetComponent<HomeBaseAttacker>()->isCharging());
    EXPECT_FALSE(stable->agentsInside().empty());
    EXPECT_TRUE(stable->chargePfx->IsPlaying());
    EXPECT_TRUE(stable->chargeSound->GetComponent<AudioSource>()->IsPlaying());
    const int before = level->numberOfEnemies();
    const float health = stable->configuration.currentHealth();
    // The kill lands in the middle of the charge, after the enemy has reached the base but before
    // its damage is dealt. The enemy count and the health were read just before, so both can be
    // compared with their values after the kill.
    charging->TakeDamage(1000, charging->position(), nullptr);
    EXPECT_EQ(level->numberOfEnemies(), before - 1);
    EXPECT_FALSE(charging->IsActiveAndEnabled());
    for (int i = 0; i < 40; ++i) {
        KillAll();  // no other enemy gets there meanwhile
        Step();
    }
    EXPECT_FLOAT_EQ(stable->configuration.currentHealth(), health);
    EXPECT_TRUE(stable->agentsInside().empty());
    EXPECT_FALSE(stable->chargePfx->IsPlaying());
}

TEST_F(BattleSceneTest, KillingEveryEnemyWinsWithTheLastRemovalAndNotBeforeSpawningEnds) {
    Load("Battle02");
    bool spawningCompleted = false;
    level->waveManager()->spawningCompleted.Subscribe([&] { spawningCompleted = true; });
    int completed = 0;
    level->levelCompleted.Subscribe([&] { ++completed; });
    level->BuildingCompleted();
    bool wonEarly = false;
    ASSERT_TRUE(StepUntil([&] {
        wonEarly = wonEarly || (level->levelState() == LevelState::Win && !spawningCompleted);
        if (!LiveAgents().empty()) {
            EXPECT_NE(level->levelState(), LevelState::Win);
            KillAll();
        }
        // Asked after KillAll in the same call, so a win brought by the last kill ends the loop
        // without another step.
        return level->isGameOver();
    }, 20000));
    EXPECT_FALSE(wonEarly);
    EXPECT_EQ(level->levelState(), LevelState::Win);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(level->numberOfEnemies(), 0);
    // Full health, because each enemy falls on the first sample that sees it and none gets to a
    // base.
    EXPECT_FLOAT_EQ(level->GetAllHomeBasesHealth(), 160);
}

TEST_F(BattleSceneTest, ACrowPushesStraightOverTheRiverAndReachesAStable) {
    Load("Battle02");
    Wave& first = WaveAt(0);
    // The first wave becomes a single crow, so the first live agent found below is that crow. Its
    // 0.5 s delay fits well within the 100 frames allowed.
    first.spawnInstructions = {SpawnInstruction{&Kind("assets/battle/Crow.json"), 0.5f, Find<Node>("Paths/MiddleGate")}};
    level->BuildingCompleted();
    Agent* crow = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        auto agents = LiveAgents();
        if (!agents.empty()) crow = agents[0];
        return crow != nullptr;
    }, 100));
    std::set<Agent::State> states;
    float northMost = crow->GetTransform().Position().z, southMost = northMost;
    StepUntil([&] {
        // The states in between are passing ones, so they are gathered on every frame; the final
        // state alone would not show that the crow had pushed through.
        states.insert(crow->state());
        northMost = std::max(northMost, crow->GetTransform().Position().z);
        southMost = std::min(southMost, crow->GetTransform().Position().z);
        return crow->state() == Agent::State::PathComplete;
    }, 3000);
    EXPECT_TRUE(states.count(Agent::State::OnPartialPath));
    EXPECT_TRUE(states.count(Agent::State::PushingThrough));
    EXPECT_EQ(crow->state(), Agent::State::PathComplete);
    EXPECT_LT(southMost, -15.0f);  // across the river, at the stables
    EXPECT_GT(northMost, 20.0f);
    // Reaching the end of the path only begins the charge, so some frames must pass before the
    // base loses health.
    Step(40);
    EXPECT_LT(level->GetAllHomeBasesHealth(), 160);
}

}  // namespace
}  // namespace hb::test
