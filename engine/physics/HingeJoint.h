#pragma once
// A hinge: the bodies turn about the axis through the anchor only, between `lowerLimit`
// and `upperLimit` degrees from the rest pose when `useLimits` is set.
#include "engine/physics/Joint.h"

namespace hb {

class HingeJoint final : public Joint {
public:
    bool useLimits = true;
    float lowerLimit = -45;  // degrees
    float upperLimit = 45;   // degrees

    [[nodiscard]] std::unique_ptr<btTypedConstraint> BuildConstraint(btRigidBody& own, btRigidBody* other,
                                                                     const btTransform& frameOwn,
                                                                     const btTransform& frameOther) const override;
    [[nodiscard]] Vector3 FrameAxis() const noexcept override { return {0, 0, 1}; }
};

}  // namespace hb
