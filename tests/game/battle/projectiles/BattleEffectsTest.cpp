// What a player sees of the fighting on the meadow of "Battle01", played headless: a hit
// lights an enemy up for a moment and a pooled enemy comes back unlit; the beams, trails
// and impact flashes of every shot go back to their pools; a slow field shows its area on
// the ground exactly while it acts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/anim/Trail.h"
#include "engine/base/Transform.h"
#include "engine/content/ContentLibrary.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/battle/affectors/SlowAffector.h"
#include "game/battle/affectors/Targetter.h"
#include "game/battle/agents/AgentConfiguration.h"
#include "game/battle/health/HitTint.h"
#include "game/battle/projectiles/EffectPulse.h"
#include "game/battle/projectiles/BallisticProjectile.h"
#include "game/battle/projectiles/HitscanBeam.h"
#include "game/battle/projectiles/LinearProjectile.h"
#include "game/battle/towers/TowerLevel.h"
#include "game/battle/waves/Wave.h"
#include "game/core/PoolManager.h"
#include "tests/game/battle/TowerBattleSupport.h"

namespace hb::test {
namespace {

class BattleEffectsTest : public TowerBattleFixture {
protected:
    // The first wave becomes `count` boars from the north gate, `gap` seconds apart.
    AgentConfiguration& Boar() {
        return engine.GetSystem<ContentLibrary>()->LoadAsset<AgentConfiguration>("assets/battle/Boar.json");
    }
    void BoarsOnly(int count, float gap) {
        Wave& first = *level->waveManager()->waves.front();
        first.spawnInstructions.clear();
        for (int i = 0; i < count; ++i)
            first.spawnInstructions.push_back(SpawnInstruction{&Boar(), gap, Find<Node>("Paths/NorthGate")});
    }
    static Color Glow(const Agent& agent) {
        return agent.Owner().Find("Body")->GetComponent<MeshRenderer>()->SharedMaterial(0)->emissionColor;
    }
    static bool Unlit(Color c) { return c.r == 0 && c.g == 0 && c.b == 0; }
};

TEST_F(BattleEffectsTest, AHitLightsAnEnemyBrieflyAndItsPooledCopyComesBackUnlit) {
    Load("Battle01");
    BoarsOnly(1, 0);
    level->BuildingCompleted();
    ASSERT_TRUE(StepUntil([&] { return !LiveAgents().empty(); }, 300));
    Agent& boar = *LiveAgents().front();
    const int listeners = boar.hit.SubscriberCount();
    EXPECT_TRUE(Unlit(Glow(boar)));

    boar.TakeDamage(5, boar.position(), nullptr);
    EXPECT_GT(Glow(boar).r, 0.5f);
    Step(4);
    EXPECT_GT(Glow(boar).r, 0.0f) << "the glow lasts a few frames";
    Step(10);
    EXPECT_TRUE(Unlit(Glow(boar))) << "and is gone after a fifth of a second";

    // Killed while it glows: back in its pool unlit and with nothing listening.
    boar.TakeDamage(5, boar.position(), nullptr);
    ASSERT_GT(Glow(boar).r, 0.5f);
    boar.TakeDamage(1000, boar.position(), nullptr);
    ASSERT_FALSE(boar.Owner().ActiveInHierarchy());
    EXPECT_TRUE(Unlit(Glow(boar)));
    EXPECT_EQ(boar.hit.SubscriberCount(), listeners - 1);

    // The same copy taken out again looks as its template does, and lights up again.
    const Agent& boarTemplate = *Boar().agentTemplate;
    SceneObject& copy = Poolable::TryGetPoolable(boarTemplate.Owner());
    ASSERT_EQ(&copy, &boar.Owner()) << "a pool hands out the copy it took back last";
    EXPECT_TRUE(Unlit(Glow(boar)));
    EXPECT_EQ(boar.hit.SubscriberCount(), listeners);
    boar.configuration.SetHealth(boar.configuration.maxHealth);
    boar.TakeDamage(0.5f, boar.position(), nullptr);
    EXPECT_GT(Glow(boar).r, 0.5f);
}

TEST_F(BattleEffectsTest, TheBeamsTrailsAndFlashesOfEveryShotGoBackToTheirPools) {
    Load("Battle01");
    BoarsOnly(12, 0.6f);
    Place("Laser", "Placement/PadCrossroads");
    Place("Missile", "Placement/PadOrchard");
    Place("Cannon", "Placement/PadYardWest");
    Place("Laser", "Placement/PadYardEast");
    level->BuildingCompleted();
    bool beamSeen = false, trailSeen = false, ringSeen = false;
    for (int frame = 0; frame < 60 * 40 && !(beamSeen && trailSeen && ringSeen); ++frame) {
        Step();
        for (HitscanBeam* beam : engine.FindComponents<HitscanBeam>())
            if (beam->IsActiveAndEnabled() && beam->beam->Owner().ActiveInHierarchy()) {
                beamSeen = true;
                EXPECT_GT(beam->beam->LocalScale().z, 0.5f) << "a beam reaches from the muzzle to its target";
            }
        for (Trail* trail : engine.FindComponents<Trail>()) trailSeen |= trail->IsActiveAndEnabled() && trail->Points().size() > 2;
        for (EffectPulse* pulse : engine.FindComponents<EffectPulse>())
            ringSeen |= pulse->IsActiveAndEnabled() && pulse->Owner().name == "Ring";
    }
    EXPECT_TRUE(beamSeen);
    EXPECT_TRUE(trailSeen);
    EXPECT_TRUE(ringSeen);

    // The towers quiet (the battle still on, so its clock runs): every copy of a shot and
    // of its effects is back in its pool.
    for (Tower* tower : LiveTowers()) tower->currentTowerLevel()->SetAffectorState(false);
    Step(60 * 6);
    ASSERT_FALSE(level->isGameOver());
    int pools = 0;
    PoolManager::instance()->ForEachPool([&](PoolManager::TemplatePool& pool) {
        const std::string name = pool.Template()->Owner().name;
        if (name == "Boar" || name == "Hare" || name == "Crow" || name == "Ram" || name == "Frost") return;
        SCOPED_TRACE(name);
        ++pools;
        EXPECT_EQ(pool.AvailableItems().size(), pool.AllItems().size());
    });
    EXPECT_GT(pools, 5);
    for (HitscanBeam* beam : engine.FindComponents<HitscanBeam>()) EXPECT_FALSE(beam->beam->Owner().ActiveInHierarchy());
}

TEST_F(BattleEffectsTest, ASlowFieldShowsItsAreaWhileItActs) {
    Load("Battle01");
    Tower& tower = Place("SlowField", "Placement/PadOrchard");
    auto area = [&] {
        auto* slow = tower.currentTowerLevel()->Owner().GetComponentInChildren<SlowAffector>(true);
        return slow ? slow->areaVisual.Get() : nullptr;
    };
    auto reach = [&] {
        return tower.currentTowerLevel()->Owner().GetComponentInChildren<Targetter>(true)->effectRadius();
    };
    ASSERT_NE(area(), nullptr);
    Step(30);
    EXPECT_FALSE(area()->ActiveInHierarchy()) << "building: the field does not act";
    level->BuildingCompleted();
    Step();
    ASSERT_TRUE(area()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(area()->GetTransform().LocalScale().x, 2 * reach());
    EXPECT_FLOAT_EQ(area()->GetTransform().LocalScale().z, 2 * reach());

    tower.UpgradeTower();
    Step();
    ASSERT_TRUE(area()->ActiveInHierarchy()) << "the next level's field acts at once";
    EXPECT_FLOAT_EQ(area()->GetTransform().LocalScale().x, 2 * reach());
    tower.currentTowerLevel()->SetAffectorState(false);
    EXPECT_FALSE(area()->ActiveInHierarchy());
    tower.currentTowerLevel()->SetAffectorState(true);
    EXPECT_TRUE(area()->ActiveInHierarchy());
}

// A tower's shells and missiles leave from a muzzle inside its own body's box: they pass
// through the tower that fires them and fly out to their target.
class ShotFlightTest : public BattleEffectsTest, public testing::WithParamInterface<const char*> {
protected:
    // The farthest any shot got from where it was first seen, over `frames` frames.
    float FarthestFlight(int frames) {
        std::map<const Component*, Vector3> start;
        float farthest = 0;
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            auto track = [&](const Component& shot) {
                if (!shot.IsActiveAndEnabled()) return;
                const Vector3 at = shot.GetTransform().Position();
                const auto [entry, first] = start.try_emplace(&shot, at);
                flights += first;
                farthest = std::max(farthest, math::Distance(entry->second, at));
            };
            for (const LinearProjectile* missile : engine.FindComponents<LinearProjectile>()) track(*missile);
            for (const BallisticProjectile* shell : engine.FindComponents<BallisticProjectile>()) track(*shell);
            // A copy back in its pool starts a new flight when it is fired again.
            std::erase_if(start, [](const auto& entry) { return !entry.first->IsActiveAndEnabled(); });
        }
        return farthest;
    }
    int flights = 0;
};

TEST_P(ShotFlightTest, ShotsLeaveTheirOwnTower) {
    Load("Battle01");
    BoarsOnly(6, 1);
    Place(GetParam(), "Placement/PadOrchard");
    level->BuildingCompleted();
    EXPECT_GT(FarthestFlight(60 * 20), 3.0f);
    EXPECT_GT(flights, 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShotFlightTest, testing::Values("Missile", "Cannon"),
                         [](const testing::TestParamInfo<const char*>& kind) { return std::string(kind.param); });

}  // namespace
}  // namespace hb::test
