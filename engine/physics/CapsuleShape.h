#pragma once
// A capsule along one of the object's axes: `height` is the whole length, caps included
// (a height below twice the radius gives a sphere).
#include "engine/physics/CollisionShape.h"

namespace hb {

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

class CapsuleShape final : public CollisionShape {
public:
    Vector3 center{0};
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleAxis axis = CapsuleAxis::Y;

    void SetCenter(Vector3 value);
    void SetRadius(float value);
    void SetHeight(float value);
    void SetAxis(CapsuleAxis value);

    [[nodiscard]] Vector3 ClosestPoint(Vector3 point) const override;
    [[nodiscard]] std::unique_ptr<btCollisionShape> BuildShape(Vector3 worldScale) const override;
    [[nodiscard]] Vector3 LocalCenter() const noexcept override { return center; }

private:
    // World radius and the half length of the straight part between the caps.
    void WorldMeasures(Vector3 worldScale, float& worldRadius, float& halfSegment) const;
};

}  // namespace hb
