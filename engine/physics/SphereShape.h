#pragma once
// A sphere of `radius` around `center`; the radius scales with the object's largest axis.
#include "engine/physics/CollisionShape.h"

namespace hb {

class SphereShape final : public CollisionShape {
public:
    Vector3 center{0};
    float radius = 0.5f;

    void SetCenter(Vector3 value);
    void SetRadius(float value);
    // The radius in world units.
    [[nodiscard]] float WorldRadius() const;

    [[nodiscard]] Vector3 ClosestPoint(Vector3 point) const override;
    [[nodiscard]] std::unique_ptr<btCollisionShape> BuildShape(Vector3 worldScale) const override;
    [[nodiscard]] Vector3 LocalCenter() const noexcept override { return center; }
};

}  // namespace hb
