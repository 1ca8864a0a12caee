#pragma once
// What the ground is made of, where a hoof or a foot can tell: a strip of the floor's
// `GroundMap` (a dirt path laid on a field) names it; else a `GroundSurface` on the floor or
// above it (a bridge's planks, a paved yard); else a ground mesh's dusty vertices (alpha
// below 0.5) are dust; everything else is grass.
#include <cstdint>
#include <optional>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/content/Reflect.h"
#include "engine/physics/PhysicsTypes.h"

namespace hb {

enum class Ground : int32_t { Grass = 0, Dust = 1, Wood = 2, Stone = 3 };

[[nodiscard]] const char* ToString(Ground ground) noexcept;

class GroundSurface final : public Component {
    HB_REFLECT(GroundSurface)

public:
    Ground ground = Ground::Stone;
};

// Dusty or not at a ray's hit on a ground mesh; nothing when the hit is no mesh with
// triangles (a box, a capsule), which says nothing about dust.
[[nodiscard]] std::optional<bool> DustAt(const RayHit& hit);

// What a ray's hit tells of the ground; nothing when it hit a bare box or capsule (a crate),
// which names no ground.
[[nodiscard]] std::optional<Ground> GroundAt(const RayHit& hit);

// The ground straight below `from` among the shapes of `layers`, passing through trigger
// volumes; nothing over a void.
[[nodiscard]] std::optional<Ground> GroundBelow(const Vector3& from, LayerMask layers = k_DefaultQueryLayers);

}  // namespace hb
