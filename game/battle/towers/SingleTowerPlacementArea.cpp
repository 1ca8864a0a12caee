/*
 * Implements the placement interface for a pad that holds one tower. A single flag carries the
 * state: Occupy and Clear set it, Fits reads it, and the spawned tile mirrors it. Grid positions
 * and sizes are ignored throughout.
 */
#include "game/battle/towers/SingleTowerPlacementArea.h"

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/Copy.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/towers/PlacementTile.h"
#include "game/battle/towers/TouchBuild.h"

namespace hb {

HB_REGISTER(SingleTowerPlacementArea) {
    type.Base<Component>();
    type.Field("placementTileTemplate", &SingleTowerPlacementArea::placementTileTemplate);
    type.Field("placementTileTemplateMobile", &SingleTowerPlacementArea::placementTileTemplateMobile);
}

void SingleTowerPlacementArea::OnCreate() {
    const PlacementTile* tileTemplate = IsTouchBuild() ? placementTileTemplateMobile.Get() : placementTileTemplate.Get();
    // The tile is just a marker; without a template the pad still works.
    if (!tileTemplate) return;
    PlacementTile& tile = CopyOf(*tileTemplate, &Owner());
    // Raised slightly above the pad's own origin.
    tile.GetTransform().SetLocalPosition(Vector3{0, 0.05f, 0});
    m_SpawnedTile = &tile;
}

IntVector2 SingleTowerPlacementArea::WorldToGrid(Vector3 /*worldPosition*/, IntVector2 /*sizeOffset*/) const { return {}; }

Vector3 SingleTowerPlacementArea::GridToWorld(IntVector2 /*gridPosition*/, IntVector2 /*sizeOffset*/) const {
    return GetTransform().Position();
}

TowerFitStatus SingleTowerPlacementArea::Fits(IntVector2 /*gridPos*/, IntVector2 /*size*/) const {
    // Never answers OutOfBounds, since any cell and size count as this pad.
    return m_IsOccupied ? TowerFitStatus::Overlaps : TowerFitStatus::Fits;
}

void SingleTowerPlacementArea::Occupy(IntVector2 /*gridPos*/, IntVector2 /*size*/) { SetOccupied(true); }

void SingleTowerPlacementArea::Clear(IntVector2 /*gridPos*/, IntVector2 /*size*/) { SetOccupied(false); }

// Does not check the old value, so callers should ask Fits before occupying.
void SingleTowerPlacementArea::SetOccupied(bool occupied) {
    m_IsOccupied = occupied;
    if (PlacementTile* tile = m_SpawnedTile.Get())
        tile->SetState(occupied ? PlacementTileState::Filled : PlacementTileState::Empty);
}

}  // namespace hb
