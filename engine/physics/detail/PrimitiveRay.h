#pragma once
// Rays against spheres, boxes and capsules solved in closed form. Bullet's own ray test
// runs every convex shape through an iterative convex cast, several times dearer and only
// accurate to its tolerance; these answer like it for the cases it gets right (a ray that
// starts inside the shape finds nothing) and exactly where it approximates.
#include <optional>

#include "engine/physics/detail/BulletMath.h"

namespace hb::physics_detail {

struct PrimitiveRayHit {
    float fraction = 1;      // along from..to
    btVector3 normal{0, 0, 0};  // world space, unit length
};

// The first point where the segment from..to (world space) enters `shape` standing at
// `pose`: an empty optional inside `hit` for a miss. Answers false when the shape is none
// of the three, leaving the question to Bullet.
[[nodiscard]] bool RayTestPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                                    const btVector3& to, std::optional<PrimitiveRayHit>& hit);

}  // namespace hb::physics_detail
