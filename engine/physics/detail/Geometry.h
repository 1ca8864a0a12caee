#pragma once
// Small closest-point helpers shared by the shapes and the overlap query.
#include "engine/base/Math.h"

namespace hb::physics_detail {

// The point of triangle (a, b, c) nearest to p, by the Voronoi regions of its corners,
// edges and face (the classic region walk; no square roots).
[[nodiscard]] Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c);
// The point of segment [a, b] nearest to p.
[[nodiscard]] Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b);

}  // namespace hb::physics_detail
