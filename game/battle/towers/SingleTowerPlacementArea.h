#pragma once
// A pad for one tower: every position is cell (0, 0) at the pad's own position, and any
// footprint fits while the pad is free.
#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "game/battle/towers/IPlacementArea.h"

namespace hb {

class PlacementTile;

class SingleTowerPlacementArea : public Component, public IPlacementArea {
public:
    Ref<PlacementTile> placementTileTemplate;
    Ref<PlacementTile> placementTileTemplateMobile;

    [[nodiscard]] Transform& transform() const override { return GetTransform(); }
    [[nodiscard]] IntVector2 WorldToGrid(Vector3 worldPosition, IntVector2 sizeOffset) const override;
    [[nodiscard]] Vector3 GridToWorld(IntVector2 gridPosition, IntVector2 sizeOffset) const override;
    [[nodiscard]] TowerFitStatus Fits(IntVector2 gridPos, IntVector2 size) const override;
    void Occupy(IntVector2 gridPos, IntVector2 size) override;
    void Clear(IntVector2 gridPos, IntVector2 size) override;

    [[nodiscard]] bool isOccupied() const noexcept { return m_IsOccupied; }
    [[nodiscard]] PlacementTile* spawnedTile() const noexcept { return m_SpawnedTile.Get(); }

protected:
    void OnCreate() override;

private:
    void SetOccupied(bool occupied);

    Ref<PlacementTile> m_SpawnedTile;
    bool m_IsOccupied = false;
};

}  // namespace hb
