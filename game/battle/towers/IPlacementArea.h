#pragma once
// Where towers may stand: a grid of square cells or a single pad. Positions are cells;
// a footprint's world position is the centre of the cells it covers.
#include <cstdint>

#include "engine/base/Math.h"
#include "game/battle/towers/IntVector2.h"

namespace hb {

class Transform;

enum class TowerFitStatus : int32_t { Fits = 0, Overlaps = 1, OutOfBounds = 2 };

class IPlacementArea {
public:
    virtual ~IPlacementArea() = default;
    [[nodiscard]] virtual Transform& transform() const = 0;
    [[nodiscard]] virtual IntVector2 WorldToGrid(Vector3 worldPosition, IntVector2 sizeOffset) const = 0;
    [[nodiscard]] virtual Vector3 GridToWorld(IntVector2 gridPosition, IntVector2 sizeOffset) const = 0;
    // Never raises.
    [[nodiscard]] virtual TowerFitStatus Fits(IntVector2 gridPos, IntVector2 size) const = 0;
    virtual void Occupy(IntVector2 gridPos, IntVector2 size) = 0;
    virtual void Clear(IntVector2 gridPos, IntVector2 size) = 0;
};

// The centre of the footprint nearest to `worldPosition`.
[[nodiscard]] inline Vector3 Snap(const IPlacementArea& area, Vector3 worldPosition, IntVector2 sizeOffset) {
    return area.GridToWorld(area.WorldToGrid(worldPosition, sizeOffset), sizeOffset);
}

}  // namespace hb
