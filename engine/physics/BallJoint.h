#pragma once
// A ball-and-socket joint: the bodies turn freely about the anchor within a cone around
// the axis (`swingLimit`, degrees off the axis) and twist about it by at most
// `twistLimit` degrees either way. 180 swing and 180 twist leave it unlimited.
#include "engine/physics/Joint.h"

namespace hb {

class BallJoint final : public Joint {
public:
    float swingLimit = 45;  // degrees
    float twistLimit = 30;  // degrees

    [[nodiscard]] std::unique_ptr<btTypedConstraint> BuildConstraint(btRigidBody& own, btRigidBody* other,
                                                                     const btTransform& frameOwn,
                                                                     const btTransform& frameOther) const override;
    [[nodiscard]] Vector3 FrameAxis() const noexcept override { return {1, 0, 0}; }
};

}  // namespace hb
