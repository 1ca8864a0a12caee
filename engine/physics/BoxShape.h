#pragma once
// A box of `size` around `center`, both in the object's own space (scaled with it).
#include "engine/physics/CollisionShape.h"

namespace hb {

class BoxShape final : public CollisionShape {
public:
    Vector3 center{0};
    Vector3 size{1};

    void SetCenter(Vector3 value);
    void SetSize(Vector3 value);

    [[nodiscard]] Vector3 ClosestPoint(Vector3 point) const override;
    [[nodiscard]] std::unique_ptr<btCollisionShape> BuildShape(Vector3 worldScale) const override;
    [[nodiscard]] Vector3 LocalCenter() const noexcept override { return center; }
};

}  // namespace hb
