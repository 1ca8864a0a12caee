/*
 * Tracks which cells of a placement grid are taken and converts between world positions and cells.
 * Creation sizes the box shape and the occupancy flags, then lays out one tile per cell if a
 * template is set. Fits answers whether a footprint can stand at a cell, and Occupy and Clear both
 * go through SetCells, which changes flags and tiles together. Occupancy is decided by the flags
 * alone; the tiles only display it.
 */
#include "game/battle/towers/TowerPlacementGrid.h"

#include <cmath>

#include "engine/base/Errors.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/Copy.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/BoxShape.h"
#include "game/battle/towers/PlacementTile.h"
#include "game/battle/towers/TouchBuild.h"

namespace hb {

HB_REGISTER(TowerPlacementGrid) {
    type.Base<Component>();
    type.Field("placementTileTemplate", &TowerPlacementGrid::placementTileTemplate);
    type.Field("placementTileTemplateMobile", &TowerPlacementGrid::placementTileTemplateMobile);
    type.Field("dimensions", &TowerPlacementGrid::dimensions);
    type.Field("gridSize", &TowerPlacementGrid::gridSize);
}

void TowerPlacementGrid::OnCreate() {
    const Vector3 extent{gridSize * static_cast<float>(dimensions.x), 0, gridSize * static_cast<float>(dimensions.y)};
    if (BoxShape* box = GetComponent<BoxShape>()) {
        box->SetSize(extent);
        // The grid starts at its local origin and grows towards positive x and z, so the box is
        // centred half its extent away. For 4 by 3 cells of size 2 the box is 8 by 6 with its
        // centre at (4, 0, 3).
        box->SetCenter(extent * 0.5f);
    }
    // Negative dimensions are raised to 0 before the cast, which would otherwise turn them into a
    // huge unsigned count.
    m_AvailableCells.assign(static_cast<size_t>(std::max(0, dimensions.x)) * static_cast<size_t>(std::max(0, dimensions.y)),
                            false);
    m_InvGridSize = 1 / gridSize;
    // Comes after the flags are sized, because the tile list takes its length from them.
    SetUpGrid();
}

void TowerPlacementGrid::SetUpGrid() {
    const PlacementTile* tileTemplate = IsTouchBuild() ? placementTileTemplateMobile.Get() : placementTileTemplate.Get();
    // With no template the tile list stays empty and TileAt returns null, yet the cells can still
    // be occupied and cleared.
    if (!tileTemplate) return;
    SceneObject& container = Owner().CreateChild("Container");
    container.GetTransform().SetLocalPosition(Vector3{0});
    container.GetTransform().SetLocalRotation(Quaternion{1, 0, 0, 0});
    m_Tiles.assign(m_AvailableCells.size(), Ref<PlacementTile>{});
    for (int32_t y = 0; y < dimensions.y; ++y) {
        for (int32_t x = 0; x < dimensions.x; ++x) {
            PlacementTile& tile = CopyOf(*tileTemplate, &container);
            // The tile is placed at the centre of its one-cell footprint, raised by 0.01 so that
            // it does not lie in the grid's own plane.
            tile.GetTransform().SetPosition(GridToWorld({x, y}, {1, 1}) + Vector3{0, 0.01f, 0});
            tile.GetTransform().SetLocalRotation(Quaternion{1, 0, 0, 0});
            m_Tiles[Index(x, y)] = &tile;
            tile.SetState(PlacementTileState::Empty);
        }
    }
}

// Finds the lowest cell of a footprint centred on the position, by taking off half the footprint
// before rounding. With cells of size 2 and local x 7, a width of 1 gives 3.5 - 0.5 = cell 3; a
// width of 2 gives 3.5 - 1 = 2.5, a tie that goes to cell 2. The result is not clamped and may lie
// outside the grid, which Fits reports.
IntVector2 TowerPlacementGrid::WorldToGrid(Vector3 worldPosition, IntVector2 sizeOffset) const {
    const Vector3 local = GetTransform().InverseTransformPoint(worldPosition);
    // nearbyint rounds a tie to the even integer under the default rounding mode.
    const float x = std::nearbyint(local.x * m_InvGridSize - static_cast<float>(sizeOffset.x) * 0.5f);
    const float y = std::nearbyint(local.z * m_InvGridSize - static_cast<float>(sizeOffset.y) * 0.5f);
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

// Returns the centre of the footprint, not its corner. Cell 2 with width 2 and cells of size 2
// gives local x (2 + 1) * 2 = 6, the middle of the span from 4 to 8.
Vector3 TowerPlacementGrid::GridToWorld(IntVector2 gridPosition, IntVector2 sizeOffset) const {
    const Vector3 local{(static_cast<float>(gridPosition.x) + static_cast<float>(sizeOffset.x) * 0.5f) * gridSize, 0,
                        (static_cast<float>(gridPosition.y) + static_cast<float>(sizeOffset.y) * 0.5f) * gridSize};
    return GetTransform().TransformPoint(local);
}

// Bounds are settled before any flag is read, since Index does not check them. On a grid 5 wide, a
// footprint 2 wide fits at x = 3 but is out of bounds at x = 4.
TowerFitStatus TowerPlacementGrid::Fits(IntVector2 gridPos, IntVector2 size) const {
    if (size.x > dimensions.x || size.y > dimensions.y) return TowerFitStatus::OutOfBounds;
    if (gridPos.x < 0 || gridPos.y < 0) return TowerFitStatus::OutOfBounds;
    if (gridPos.x + size.x > dimensions.x || gridPos.y + size.y > dimensions.y) return TowerFitStatus::OutOfBounds;
    for (int32_t y = gridPos.y; y < gridPos.y + size.y; ++y)
        for (int32_t x = gridPos.x; x < gridPos.x + size.x; ++x)
            if (m_AvailableCells[Index(x, y)]) return TowerFitStatus::Overlaps;
    return TowerFitStatus::Fits;
}

void TowerPlacementGrid::Occupy(IntVector2 gridPos, IntVector2 size) { SetCells(gridPos, size, true); }

void TowerPlacementGrid::Clear(IntVector2 gridPos, IntVector2 size) { SetCells(gridPos, size, false); }

// Both checks come before the first write, so a refused footprint leaves the grid unchanged. Cells
// already in the requested state are simply set again: overlap is not an error here, and callers
// who care must ask Fits first.
void TowerPlacementGrid::SetCells(IntVector2 gridPos, IntVector2 size, bool occupied) {
    if (size.x > dimensions.x || size.y > dimensions.y)
        throw ArgumentError("Given dimensions do not fit in our grid", "size");
    if (gridPos.x < 0 || gridPos.y < 0 || gridPos.x + size.x > dimensions.x || gridPos.y + size.y > dimensions.y)
        throw ArgumentError("Given footprint is out of range of our grid", "gridPos");
    for (int32_t y = gridPos.y; y < gridPos.y + size.y; ++y) {
        for (int32_t x = gridPos.x; x < gridPos.x + size.x; ++x) {
            m_AvailableCells[Index(x, y)] = occupied;
            if (PlacementTile* tile = TileAt({x, y}))
                tile->SetState(occupied ? PlacementTileState::Filled : PlacementTileState::Empty);
        }
    }
}

// A cell outside the grid reads as not occupied, so false does not mean that a tower can stand
// there.
bool TowerPlacementGrid::IsOccupied(IntVector2 cell) const {
    if (cell.x < 0 || cell.y < 0 || cell.x >= dimensions.x || cell.y >= dimensions.y) return false;
    return m_AvailableCells[Index(cell.x, cell.y)];
}

PlacementTile* TowerPlacementGrid::TileAt(IntVector2 cell) const {
    if (m_Tiles.empty() || cell.x < 0 || cell.y < 0 || cell.x >= dimensions.x || cell.y >= dimensions.y) return nullptr;
    return m_Tiles[Index(cell.x, cell.y)].Get();
}

// Rows follow one another: on a grid 5 wide, cell (3, 2) is at 2 * 5 + 3 = 13. An x past the row's
// end would land in the next row, so callers check the range first.
size_t TowerPlacementGrid::Index(int32_t x, int32_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(dimensions.x) + static_cast<size_t>(x);
}

}  // namespace hb
