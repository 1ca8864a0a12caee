// A battle on the meadow of "Battle01" fought by the game's own towers: once it is warm (its
// pools and lists have met their highs), a frame allocates nothing on the heap, while enemies
// keep coming out of their pools, walking into range, being slowed and shot, dying and
// going back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"
#include "engine/content/ContentLibrary.h"
#include "game/battle/agents/AgentConfiguration.h"
#include "game/battle/agents/AgentSlower.h"
#include "game/battle/nodes/NodeSelector.h"
#include "game/battle/waves/Wave.h"
#include "game/core/PoolManager.h"
#include "tests/game/battle/TowerBattleSupport.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/MeadowHerd.h"

namespace hb::test {
namespace {

class WarmBattleAllocationTest : public TowerBattleFixture {
protected:
    void SetUp() override {
        Random::InitState(k_Seed);
        Load("Battle01");
        // Enemies that get through the yard walk round again instead of ending the battle.
        HerdTheMeadow(engine, k_Enemies, k_Gap);
        for (const auto& [kind, area, upgrade] : k_Pads) Place(kind, area).UpgradeTowerToLevel(upgrade);
        for (int x : {0, 2, 4, 6}) Place("Laser", "Placement/YardGate", {x, 0}).UpgradeTowerToLevel(2);
        level->BuildingCompleted();
    }

    // One frame; answers the heap allocations it made.
    uint64_t CountedStep() {
        AllocationCounter counter;
        Step();
        return counter.Count();
    }

    // Frames until neither a pool nor anything else has grown for k_QuietFrames; answers
    // the frames it took.
    int WarmUp() {
        const PoolManager& pools = *PoolManager::instance();
        int frame = 0;
        for (int quiet = 0; quiet < k_QuietFrames && frame < k_WarmLimit; ++frame) {
            const size_t before = pools.PooledCount();
            const bool grew = CountedStep() > 0 || pools.PooledCount() != before;
            quiet = grew ? 0 : quiet + 1;
        }
        return frame;
    }

    static constexpr uint32_t k_Seed = 20261224;
    // Far more than the frames take to spawn, so the wave runs all through.
    static constexpr int k_Enemies = 3000;
    static constexpr float k_Gap = 0.3f;
    static constexpr int k_QuietFrames = 1000;
    static constexpr int k_WarmLimit = 8000;
    static constexpr int k_MeasuredFrames = 500;
    struct Pad {
        const char* kind;
        const char* area;
        int upgrade;
    };
    // Both routes are slowed and shot along, and four lasers guard the yard, so the herd
    // on the loop stays at a few dozen.
    static constexpr Pad k_Pads[] = {
        {"SlowField", "Placement/PadCrossroads", 1}, {"SlowField", "Placement/PadHillside", 2},
        {"Cannon", "Placement/PadOrchard", 2},       {"Missile", "Placement/PadYardWest", 2},
        {"Laser", "Placement/PadYardEast", 2},       {"Cannon", "Placement/PadBrook", 2},
    };
};

TEST_F(WarmBattleAllocationTest, AWarmBattleFrameAllocatesNothing) {
    ASSERT_LT(WarmUp(), k_WarmLimit) << "the battle never settled";
    std::vector<int> allocating;  // frames that allocated
    int spawns = 0, deaths = 0, slowedFrames = 0;
    for (int frame = 0; frame < k_MeasuredFrames; ++frame) {
        const int before = level->numberOfEnemies();
        if (CountedStep() > 0) allocating.push_back(frame);
        const int after = level->numberOfEnemies();
        spawns += after > before;
        deaths += after < before;
        for (Agent* agent : LiveAgents())
            if (agent->GetComponent<AgentSlower>()) {
                ++slowedFrames;
                break;
            }
    }
    EXPECT_EQ(allocating, std::vector<int>{});
    // The battle went on all the while: enemies came, were slowed and died.
    EXPECT_GT(spawns, 20);
    EXPECT_GT(deaths, 20);
    EXPECT_GT(slowedFrames, k_MeasuredFrames / 4);
}

}  // namespace
}  // namespace hb::test
