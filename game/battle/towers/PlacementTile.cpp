/*
 * Registers the tile's fields and two enums by name, and swaps the tile's material when its state
 * changes.
 */
#include "game/battle/towers/PlacementTile.h"

#include "engine/content/TypeRegistry.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/battle/towers/IPlacementArea.h"

namespace hb {

HB_REGISTER(PlacementTile) {
    type.Base<Component>();
    type.Field("emptyMaterial", &PlacementTile::emptyMaterial);
    type.Field("filledMaterial", &PlacementTile::filledMaterial);
    type.Field("tileRenderer", &PlacementTile::tileRenderer);
    RegisterEnum<PlacementTileState>({{"Filled", PlacementTileState::Filled}, {"Empty", PlacementTileState::Empty}});
    RegisterEnum<TowerFitStatus>(
        {{"Fits", TowerFitStatus::Fits}, {"Overlaps", TowerFitStatus::Overlaps}, {"OutOfBounds", TowerFitStatus::OutOfBounds}});
}

void PlacementTile::SetState(PlacementTileState newState) {
    // Recorded even if no renderer or material is set, so the state stays right while the look
    // does not change.
    m_State = newState;
    Material* material = nullptr;
    // A value outside the two states leaves the material null, and the renderer keeps what it
    // shows.
    if (newState == PlacementTileState::Empty) material = emptyMaterial.Get();
    else if (newState == PlacementTileState::Filled) material = filledMaterial.Get();
    MeshRenderer* renderer = tileRenderer.Get();
    if (renderer && material) renderer->SetSharedMaterial(material);
}

}  // namespace hb
