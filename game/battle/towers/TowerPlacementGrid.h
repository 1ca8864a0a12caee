#pragma once
// A rectangle of square cells towers can occupy. Cell (x, y) covers local x in
// [x·gridSize, (x+1)·gridSize) and local z likewise, at local height 0; its box shape
// (sized when created) is what the placement pointer hits.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "game/battle/towers/IPlacementArea.h"

namespace hb {

class PlacementTile;

class TowerPlacementGrid : public Component, public IPlacementArea {
public:
    Ref<PlacementTile> placementTileTemplate;
    Ref<PlacementTile> placementTileTemplateMobile;
    IntVector2 dimensions;
    float gridSize = 1;

    [[nodiscard]] Transform& transform() const override { return GetTransform(); }
    [[nodiscard]] IntVector2 WorldToGrid(Vector3 worldPosition, IntVector2 sizeOffset) const override;
    [[nodiscard]] Vector3 GridToWorld(IntVector2 gridPosition, IntVector2 sizeOffset) const override;
    [[nodiscard]] TowerFitStatus Fits(IntVector2 gridPos, IntVector2 size) const override;
    // Both raise an ArgumentError ("size" or "gridPos") for a footprint outside the grid.
    void Occupy(IntVector2 gridPos, IntVector2 size) override;
    void Clear(IntVector2 gridPos, IntVector2 size) override;

    [[nodiscard]] bool IsOccupied(IntVector2 cell) const;
    [[nodiscard]] PlacementTile* TileAt(IntVector2 cell) const;

protected:
    void OnCreate() override;
    void SetUpGrid();

private:
    void SetCells(IntVector2 gridPos, IntVector2 size, bool occupied);
    [[nodiscard]] size_t Index(int32_t x, int32_t y) const;

    float m_InvGridSize = 1;
    std::vector<bool> m_AvailableCells;  // true: occupied; x inner
    std::vector<Ref<PlacementTile>> m_Tiles;
};

}  // namespace hb
