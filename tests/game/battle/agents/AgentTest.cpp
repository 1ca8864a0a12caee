// Enemies on the real meadow: slowing by the strongest source, a slowed enemy's next life
// in the pool, an end node without a base, and replays that end where they ended before.
#include "engine/base/Transform.h"
#include "game/battle/agents/Agent.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "engine/nav/PathAgent.h"
#include "game/battle/agents/AgentConfiguration.h"
#include "game/battle/agents/AgentSlower.h"
#include "game/core/Poolable.h"
#include "tests/game/battle/BattleSceneFixture.h"

namespace hb::test {
namespace {

// Runs real battle scenes to check how enemies are slowed, die, return from the pool and follow
// their nodes, and that a battle can be replayed. The fixture's tests load a scene, start the
// waves through BuildingCompleted and work on the first enemy to appear, reading its speed from
// the navigation agent rather than from the slower. The replay test uses no fixture: it builds a
// fresh engine for each run and compares hashes of the final state.
class AgentTest : public BattleSceneFixture {
protected:
    // The first enemy of the first wave, once it is walking.
    Agent& FirstEnemy() {
        // Spawning starts with this call, so the scene must already be loaded; stepping then goes
        // on until a live agent shows up, for at most 200 frames.
        level->BuildingCompleted();
        Agent* first = nullptr;
        StepUntil([&] {
            auto agents = LiveAgents();
            first = agents.empty() ? nullptr : agents[0];
            return first != nullptr;
        }, 200);
        EXPECT_NE(first, nullptr);
        return *first;
    }
    AgentConfiguration& boarKind() {
        return engine.GetSystem<ContentLibrary>()->LoadAsset<AgentConfiguration>("assets/battle/Boar.json");
    }
    float Speed(Agent& a) { return a.navMeshNavMeshAgent()->speed; }
    // Reuses the slower already on the enemy, so that several sources meet in one component, and
    // adds one for the first source.
    AgentSlower& SlowerOf(Agent& a) {
        auto* slower = a.GetComponent<AgentSlower>();
        return slower ? *slower : a.Owner().AddComponent<AgentSlower>();
    }
    // Any effect template will do as the slow visual here; the tests count the child it adds and
    // don't look at what it shows.
    SceneObject& SlowFx() { return engine.GetSystem<ContentLibrary>()->LoadTemplate("templates/battle/DeathPuff.json"); }
};

TEST_F(AgentTest, TwoSlowSourcesTakeTheStrongestAndOnlyTheLastToLeaveRestoresTheSpeed) {
    Load("Battle01");
    Agent& boar = FirstEnemy();
    const float unslowed = boar.originalMovementSpeed();
    EXPECT_FLOAT_EQ(Speed(boar), unslowed);
    SlowerOf(boar).Initialize(0.6f, &SlowFx(), boar.appliedEffectOffset, boar.appliedEffectScale);
    EXPECT_FLOAT_EQ(Speed(boar), 0.6f * unslowed);
    SlowerOf(boar).Initialize(0.3f, &SlowFx(), boar.appliedEffectOffset, boar.appliedEffectScale);
    EXPECT_FLOAT_EQ(Speed(boar), 0.3f * unslowed);
    // The stronger source leaves first, yet the speed stays at 0.3 of the original instead of
    // rising to 0.6, because a remaining source doesn't cause a new choice of factor.
    SlowerOf(boar).RemoveSlow(0.3f);
    EXPECT_FLOAT_EQ(Speed(boar), 0.3f * unslowed);
    // Kept as a reference so that both removals below reach the same component, whatever SlowerOf
    // would find or add after the first.
    AgentSlower& slower = SlowerOf(boar);
    slower.RemoveSlow(0.6f);
    EXPECT_FLOAT_EQ(Speed(boar), unslowed);
    slower.RemoveSlow(0.6f);  // once reset, removing again changes nothing
    EXPECT_FLOAT_EQ(Speed(boar), unslowed);
    // The emptied slower is looked for after a frame has passed, when its removal from the enemy
    // is complete.
    Step();
    EXPECT_EQ(boar.GetComponent<AgentSlower>(), nullptr);
}

TEST_F(AgentTest, ASlowedEnemyThatDiesLeavesNothingBehindInItsNextLife) {
    Load("Battle01");
    Agent& boar = FirstEnemy();
    // Taken before any slowing, so the later checks compare with the enemy's own listeners and
    // children, whatever their number.
    const int removedListeners = boar.removed.SubscriberCount();
    const int childrenBefore = boar.Owner().ChildCount();
    SlowerOf(boar).Initialize(0.5f, &SlowFx(), boar.appliedEffectOffset, boar.appliedEffectScale);
    SlowerOf(boar).Initialize(0.8f, &SlowFx(), boar.appliedEffectOffset, boar.appliedEffectScale);
    EXPECT_EQ(boar.Owner().ChildCount(), childrenBefore + 1);  // one visual for both sources
    EXPECT_EQ(boar.removed.SubscriberCount(), removedListeners + 1);

    boar.TakeDamage(1000, boar.position(), nullptr);
    Step();
    // The slower's subscription to removed must go with it; one left behind would add up with each
    // life of the pooled object.
    EXPECT_EQ(boar.removed.SubscriberCount(), removedListeners);
    EXPECT_EQ(boar.GetComponent<AgentSlower>(), nullptr);
    EXPECT_EQ(boar.Owner().ChildCount(), childrenBefore);
    EXPECT_FLOAT_EQ(Speed(boar), boar.originalMovementSpeed());

    // The pool hands the same object out again for the next boar.
    Agent* again = Poolable::TryGetPoolable<Agent>(*boarKind().agentTemplate);
    // Everything below is about state carried over between lives, so it means something only if
    // the pool returns this very object.
    ASSERT_EQ(again, &boar);
    again->GetTransform().SetPosition(Find<Node>("Paths/NorthGate")->GetRandomPointInNodeArea());
    // The same steps a spawn needs: place the object, reset it with Initialize, then give it a
    // node.
    again->Initialize();
    again->SetNode(Find<Node>("Paths/NorthGate"));
    EXPECT_EQ(again->destination(), again->GetTransform().Position());  // not the last life's target
    EXPECT_FLOAT_EQ(again->configuration.currentHealth(), again->configuration.maxHealth);
    EXPECT_EQ(again->state(), Agent::State::OnCompletePath);
    EXPECT_FLOAT_EQ(Speed(*again), again->originalMovementSpeed());
    EXPECT_EQ(again->removed.SubscriberCount(), removedListeners);
    Step(30);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AgentTest, AnEndNodeWithoutABaseWarnsAndStillRemovesTheEnemy) {
    Load("Battle01");
    PlayerHomeBase* stable = Find<PlayerHomeBase>("Bases/Stable");
    // Taken away before the waves start, so the first enemy to finish its path already finds the
    // end node bare.
    engine.DestroyImmediately(stable);
    level->BuildingCompleted();
    int removals = 0;
    int count = 0;
    level->numberOfEnemiesChanged.Subscribe([&](int32_t now) {
        // Counts falls in the number of enemies and not rises: 3 to 4 adds nothing, 4 to 3 adds
        // one.
        removals += now < count;
        count = now;
    });
    ASSERT_TRUE(StepUntil([&] { return log.Count(LogLevel::Warning) > 0; }, 3000));
    // The hares of the second wave overtake the boars of the first.
    EXPECT_EQ(log.Texts(LogLevel::Warning)[0], "[AGENT] 'Hare' reached the end of its path, but no home base stands there");
    EXPECT_EQ(removals, 1);
    // Losing an enemy this way leaves the level in its spawning state; the battle goes on.
    EXPECT_EQ(level->levelState(), LevelState::SpawningEnemies);
}

TEST_F(AgentTest, PassingThroughAnotherNodesVolumeChangesNothing) {
    Load("Battle01");
    Agent& boar = FirstEnemy();
    Node* target = boar.currentNode();
    Node* other = Find<Node>("Paths/Brook");
    ASSERT_NE(target, other);
    // Reporting a node other than the one the enemy is heading for must not advance it along its
    // path.
    boar.GetNextNode(other);
    EXPECT_EQ(boar.currentNode(), target);
}

// A run of a battle from a fresh engine: the hash of every enemy's position and health
// after `frames` frames with the start button pressed at once.
uint64_t BattleHash(uint32_t seed, const char* scene, int frames) {
    LogCapture quiet;
    EngineOptions options;
    options.seed = seed;
    Engine engine(options);
    InstallNavigation(engine);
    InstallPhysics(engine);
    InstallContent(engine, HB_SOURCE_DIR "/content");
    engine.Scenes().LoadSceneImmediately(scene);
    LevelManager::instance()->BuildingCompleted();
    for (int i = 0; i < frames; ++i) engine.Step(0.02f);
    // FNV-1a constants and order (xor, then multiply), fed with whole 32-bit words instead of
    // bytes. The result depends on the order of the values, so a repeated run must also list its
    // agents in the same order.
    uint64_t hash = 0xcbf29ce484222325ull;
    auto mix = [&](float v) {
        // Works on the bits of the float, so even a difference in the last place changes the hash;
        // no tolerance is allowed between replays.
        hash ^= std::bit_cast<uint32_t>(v);
        hash *= 0x100000001b3ull;
    };
    for (Agent* a : engine.FindComponents<Agent>()) {
        // Pooled enemies that are not in play are left out.
        if (!a->IsActiveAndEnabled()) continue;
        const Vector3 p = a->GetTransform().Position();
        mix(p.x), mix(p.y), mix(p.z), mix(a->configuration.currentHealth());
    }
    mix(LevelManager::instance()->GetAllHomeBasesHealth());
    engine.Scenes().UnloadAll();
    return hash;
}

TEST(BattleReplayTest, TheSameSeedEndsInTheSameStateAndAnotherSeedElsewhere) {
    for (const char* scene : {"Battle01", "Battle02"}) {
        SCOPED_TRACE(scene);
        // 1500 frames of 0.02 s are 30 seconds of battle. The other seed shows that the hash does
        // react to chance, without which equal hashes would prove little.
        const uint64_t first = BattleHash(7, scene, 1500);
        EXPECT_EQ(BattleHash(7, scene, 1500), first);
        EXPECT_NE(BattleHash(8, scene, 1500), first);
    }
}

}  // namespace
}  // namespace hb::test
