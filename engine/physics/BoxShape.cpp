/*
 * Answers closest-point queries on a scaled, rotated box and builds the matching Bullet shape; the
 * setters report each change through Changed.
 */
#include "engine/physics/BoxShape.h"

#include <algorithm>

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/detail/BulletMath.h"

namespace hb {

HB_REGISTER(BoxShape) {
    type.Base<CollisionShape>();
    type.Field("center", &BoxShape::center);
    type.Field("size", &BoxShape::size);
}

void BoxShape::SetCenter(Vector3 value) {
    center = value;
    Changed();
}

void BoxShape::SetSize(Vector3 value) {
    size = value;
    Changed();
}

Vector3 BoxShape::ClosestPoint(Vector3 point) const {
    const Transform& t = GetTransform();
    const Vector3 half = physics_detail::AbsScale(size * t.LossyScale()) * 0.5f;
    const Quaternion rotation = t.Rotation();
    const Vector3 c = WorldCenter();
    // In the box's own axes the nearest point is a plain clamp: with half extents of 1, a local
    // (3, 0.5, 0) becomes (1, 0.5, 0), and a point inside stays put.
    const Vector3 local = glm::inverse(rotation) * (point - c);
    return c + rotation * glm::clamp(local, -half, half);
}

std::unique_ptr<btCollisionShape> BoxShape::BuildShape(Vector3 worldScale) const {
    // The floor keeps a flat box from having zero thickness.
    const Vector3 half = glm::max(physics_detail::AbsScale(size * worldScale) * 0.5f, Vector3(1e-4f));
    return std::make_unique<btBoxShape>(physics_detail::ToBt(half));
}

}  // namespace hb
