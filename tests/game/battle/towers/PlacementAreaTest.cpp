// Placement grids and pads: fit status, rounding to cells, occupying and clearing with
// their errors, and the tiles that show the cells' state.
#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "engine/base/Transform.h"
#include "engine/physics/BoxShape.h"
#include "game/battle/towers/PlacementTile.h"
#include "game/battle/towers/SingleTowerPlacementArea.h"
#include "game/battle/towers/TowerPlacementGrid.h"
#include "tests/game/battle/BattleTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// The fixture builds placement grids of a given size, with tiles if a tile template is passed. The
// tests go through the cycle a tower placement uses: turn a world position into a cell, ask
// whether a footprint fits, occupy the cells and clear them again. The last test puts the same
// calls to a single-tower pad, which answers them without any cells.
class PlacementAreaTest : public EngineFixture {
protected:
    TowerPlacementGrid& MakeGrid(IntVector2 size, PlacementTile* tile = nullptr) {
        SceneObject& o = Create("Grid");
        // The box is added before the grid because the grid sets the size and centre of the box on
        // its own object.
        o.AddComponent<BoxShape>();
        // The box size and the tiles follow from these two fields, so they are filled in through
        // the callback and not on the returned grid.
        return AddConfigured<TowerPlacementGrid>(o, [&](TowerPlacementGrid& g) {
            g.dimensions = size;
            g.placementTileTemplate = tile;
        });
    }
};

TEST_F(PlacementAreaTest, FitStatusOfFootprints) {
    TowerPlacementGrid& grid = MakeGrid({4, 4});
    struct Case {
        const char* name;
        IntVector2 at, size;
        TowerFitStatus expected;
    };
    // A footprint covers the cells from its position up to, but not including, position + size.
    // From (2,2) a 2x2 ends at 4, exactly the grid's edge, and fits; from (3,3) it would end at 5.
    const Case before[] = {
        {"2x2 at (3,3) leaves the grid", {3, 3}, {2, 2}, TowerFitStatus::OutOfBounds},
        {"2x2 at (2,2) fits", {2, 2}, {2, 2}, TowerFitStatus::Fits},
        {"negative cell", {-1, 0}, {1, 1}, TowerFitStatus::OutOfBounds},
        {"larger than the grid", {0, 0}, {5, 1}, TowerFitStatus::OutOfBounds},
    };
    for (const Case& c : before) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid.Fits(c.at, c.size), c.expected);
    }
    // This fills cells (2,2) to (3,3). The far corner then overlaps, while (1,1), which touches
    // the block only diagonally, stays free.
    grid.Occupy({2, 2}, {2, 2});
    EXPECT_EQ(grid.Fits({3, 3}, {1, 1}), TowerFitStatus::Overlaps);
    EXPECT_EQ(grid.Fits({1, 1}, {1, 1}), TowerFitStatus::Fits);
    grid.Clear({2, 2}, {2, 2});
    EXPECT_EQ(grid.Fits({3, 3}, {1, 1}), TowerFitStatus::Fits);
}

TEST_F(PlacementAreaTest, WorldPositionsRoundToTheNearestCellAndTiesToTheEvenOne) {
    TowerPlacementGrid& grid = MakeGrid({6, 6});
    grid.GetTransform().SetPosition({10, 0, 20});
    EXPECT_EQ(grid.WorldToGrid({10.5f, 0, 20.5f}, {1, 1}), (IntVector2{0, 0}));
    EXPECT_EQ(grid.WorldToGrid({13.5f, 0, 21.5f}, {1, 1}), (IntVector2{3, 1}));
    // Exactly between cells 2 and 3 (x = 3.0 with a 1-cell offset is 2.5): the even one.
    EXPECT_EQ(grid.WorldToGrid({13.0f, 0, 23.0f}, {1, 1}).x, 2);
    // Together with the 2.5 above, this tells ties-to-even from rounding halves up, which would
    // give 3 and 4 instead of 2 and 4.
    EXPECT_EQ(grid.WorldToGrid({14.0f, 0, 23.0f}, {1, 1}).x, 4);  // 3.5 -> 4
    // The result is the footprint's centre: cell (3,1) plus half of 2x2 is (4,2), and the grid's
    // origin at (10, 20) makes that (14, 22).
    EXPECT_EQ(grid.GridToWorld({3, 1}, {2, 2}), (Vector3{14, 0, 22}));
    // Snapping goes to a cell and back: 13.9 - 10 - 1 = 2.9 rounds to 3 and 22.2 - 20 - 1 = 1.2
    // rounds to 1. The height of 5 is replaced by the grid's own.
    EXPECT_EQ(Snap(grid, {13.9f, 5, 22.2f}, {2, 2}), (Vector3{14, 0, 22}));
}

TEST_F(PlacementAreaTest, OccupyingOutsideTheGridIsRefusedWithItsArgument) {
    TowerPlacementGrid& grid = MakeGrid({4, 4});
    struct Case {
        IntVector2 at, size;
        const char* param;
        const char* message;
    };
    // The first case also runs past the edge from its position, yet it must name the size: a
    // footprint wider than the grid fits nowhere, so that check comes first.
    const Case cases[] = {{{0, 0}, {5, 1}, "size", "Given dimensions do not fit in our grid"},
                          {{3, 3}, {2, 2}, "gridPos", "Given footprint is out of range of our grid"},
                          {{-1, 0}, {1, 1}, "gridPos", "Given footprint is out of range of our grid"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Occupy and Clear must refuse the same footprints with the same errors.
        for (bool occupy : {true, false}) {
            try {
                occupy ? grid.Occupy(c.at, c.size) : grid.Clear(c.at, c.size);
                // ADD_FAILURE records the failure and carries on, where FAIL would leave the test
                // and skip the remaining cases.
                ADD_FAILURE() << "no error";
            } catch (const ArgumentError& e) {
                EXPECT_EQ(e.ParamName(), c.param);
                EXPECT_STREQ(e.what(), c.message);
            }
        }
    }
}

TEST_F(PlacementAreaTest, TheGridSizesItsBoxAndShowsEachCellOnATile) {
    SceneObject& tileObject = Create("Tile");
    auto& tile = tileObject.AddComponent<PlacementTile>();
    TowerPlacementGrid& grid = MakeGrid({3, 2}, &tile);
    const auto* box = grid.GetComponent<BoxShape>();
    // Cells are one unit wide and the grid's origin is its corner, so the box is centred at half
    // its size.
    EXPECT_EQ(box->size, (Vector3{3, 0, 2}));
    EXPECT_EQ(box->center, (Vector3{1.5f, 0, 1}));
    ASSERT_NE(grid.Owner().Find("Container"), nullptr);
    EXPECT_EQ(grid.Owner().Find("Container")->ChildCount(), 6);
    // A 2x1 footprint from (1,0) fills (1,0) and (2,0), and leaves (0,0) empty.
    grid.Occupy({1, 0}, {2, 1});
    EXPECT_EQ(grid.TileAt({1, 0})->state(), PlacementTileState::Filled);
    EXPECT_EQ(grid.TileAt({2, 0})->state(), PlacementTileState::Filled);
    EXPECT_EQ(grid.TileAt({0, 0})->state(), PlacementTileState::Empty);
    // A tile sits at the middle of its cell, 2 + 0.5 = 2.5, and 0.01 above the grid's plane.
    EXPECT_NEAR(grid.TileAt({2, 1})->GetTransform().Position().x, 2.5f, 1e-5f);
    EXPECT_NEAR(grid.TileAt({2, 1})->GetTransform().Position().y, 0.01f, 1e-5f);
}

TEST_F(PlacementAreaTest, APadTakesOneTowerOfAnySize) {
    auto& pad = Create("Pad").AddComponent<SingleTowerPlacementArea>();
    pad.GetTransform().SetPosition({4, 1, 2});
    // A pad has a single cell: any position maps to (0,0), and any cell maps back to the pad's own
    // position, whatever the footprint.
    EXPECT_EQ(pad.WorldToGrid({9, 9, 9}, {3, 3}), (IntVector2{0, 0}));
    EXPECT_EQ(pad.GridToWorld({5, 5}, {2, 2}), (Vector3{4, 1, 2}));
    EXPECT_EQ(pad.Fits({0, 0}, {9, 9}), TowerFitStatus::Fits);
    pad.Occupy({0, 0}, {1, 1});
    // Size plays no part: 9x9 fits while the pad is empty, and even 1x1 overlaps once it is taken.
    EXPECT_EQ(pad.Fits({0, 0}, {1, 1}), TowerFitStatus::Overlaps);
    pad.Clear({0, 0}, {1, 1});
    EXPECT_FALSE(pad.isOccupied());
}

}  // namespace
}  // namespace hb::test
