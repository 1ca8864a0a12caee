/*
 * Treats a capsule as a segment with a radius. WorldMeasures turns the local sizes and a scale
 * into that pair, and both the closest-point query and the Bullet shape start from it. The setters
 * announce their changes through Changed.
 */
#include "engine/physics/CapsuleShape.h"

#include <algorithm>

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Geometry.h"

namespace hb {

HB_REGISTER(CapsuleShape) {
    RegisterEnum<CapsuleAxis>({{"X", CapsuleAxis::X}, {"Y", CapsuleAxis::Y}, {"Z", CapsuleAxis::Z}});
    type.Base<CollisionShape>();
    type.Field("center", &CapsuleShape::center);
    type.Field("radius", &CapsuleShape::radius);
    type.Field("height", &CapsuleShape::height);
    type.Field("axis", &CapsuleShape::axis);
}

void CapsuleShape::SetCenter(Vector3 value) {
    center = value;
    Changed();
}

void CapsuleShape::SetRadius(float value) {
    radius = value;
    Changed();
}

void CapsuleShape::SetHeight(float value) {
    height = value;
    Changed();
}

void CapsuleShape::SetAxis(CapsuleAxis value) {
    axis = value;
    Changed();
}

void CapsuleShape::WorldMeasures(Vector3 worldScale, float& worldRadius, float& halfSegment) const {
    const Vector3 s = physics_detail::AbsScale(worldScale);
    // The enum's values serve as vector indices, so they must stay 0, 1 and 2.
    const int a = static_cast<int>(axis);
    // The larger scale of the two cross axes sets the radius, since the caps stay round. With axis
    // Y, radius 0.5, height 2 and scale (1, 2, 3), the radius is 1.5 and the half segment 2 - 1.5
    // = 0.5.
    worldRadius = std::fabs(radius) * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    halfSegment = std::max(0.0f, std::fabs(height) * s[a] * 0.5f - worldRadius);
}

Vector3 CapsuleShape::ClosestPoint(Vector3 point) const {
    const Transform& t = GetTransform();
    float r, half;
    WorldMeasures(t.LossyScale(), r, half);
    Vector3 unit{0};
    unit[static_cast<int>(axis)] = 1;
    const Vector3 along = t.Rotation() * unit * half;
    const Vector3 c = WorldCenter();
    const Vector3 q = physics_detail::ClosestPointOnSegment(point, c - along, c + along);
    const Vector3 d = point - q;
    const float length = math::Magnitude(d);
    // A point on the segment has length 0 and returns before the division.
    return length <= r ? point : q + d * (r / length);
}

std::unique_ptr<btCollisionShape> CapsuleShape::BuildShape(Vector3 worldScale) const {
    float r, half;
    WorldMeasures(worldScale, r, half);
    r = std::max(r, 1e-4f);
    if (half <= 0) return std::make_unique<btSphereShape>(r);
    switch (axis) {
        // Bullet's capsule height leaves out the caps, so just the straight part is passed.
        case CapsuleAxis::X: return std::make_unique<btCapsuleShapeX>(r, half * 2);
        case CapsuleAxis::Z: return std::make_unique<btCapsuleShapeZ>(r, half * 2);
        case CapsuleAxis::Y: break;
    }
    return std::make_unique<btCapsuleShape>(r, half * 2);
}

}  // namespace hb
