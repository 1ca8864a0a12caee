#pragma once
// The marker a placement area shows on a cell: one material while the cell is free,
// another while a tower stands on it.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"

namespace hb {

class Material;
class MeshRenderer;

enum class PlacementTileState : int32_t { Filled = 0, Empty = 1 };

class PlacementTile : public Component {
public:
    Ref<Material> emptyMaterial;
    Ref<Material> filledMaterial;
    Ref<MeshRenderer> tileRenderer;

    void SetState(PlacementTileState newState);
    [[nodiscard]] PlacementTileState state() const noexcept { return m_State; }

private:
    PlacementTileState m_State = PlacementTileState::Empty;
};

}  // namespace hb
