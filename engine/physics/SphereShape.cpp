/*
 * Sizes a sphere by its object's largest scale axis, both for the Bullet shape it builds and for
 * closest-point answers, since a sphere cannot stretch unevenly.
 */
#include "engine/physics/SphereShape.h"

#include <algorithm>

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/detail/BulletMath.h"

namespace hb {

HB_REGISTER(SphereShape) {
    type.Base<CollisionShape>();
    type.Field("center", &SphereShape::center);
    type.Field("radius", &SphereShape::radius);
}

namespace {
float LargestAxis(Vector3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
}  // namespace

void SphereShape::SetCenter(Vector3 value) {
    center = value;
    Changed();
}

void SphereShape::SetRadius(float value) {
    radius = value;
    Changed();
}

// Radius 0.5 under scale (1, -3, 2) gives 1.5; signs drop out.
float SphereShape::WorldRadius() const { return std::fabs(radius) * LargestAxis(GetTransform().LossyScale()); }

Vector3 SphereShape::ClosestPoint(Vector3 point) const {
    const Vector3 c = WorldCenter();
    const float r = WorldRadius();
    const Vector3 d = point - c;
    const float length = math::Magnitude(d);
    // Points inside, the centre included, come back unchanged, which also keeps a zero length out
    // of the division.
    return length <= r ? point : c + d * (r / length);
}

std::unique_ptr<btCollisionShape> SphereShape::BuildShape(Vector3 worldScale) const {
    // The floor keeps a zero radius or scale from building a sphere of no size.
    return std::make_unique<btSphereShape>(std::max(std::fabs(radius) * LargestAxis(worldScale), 1e-4f));
}

}  // namespace hb
