#include "engine/physics/BallJoint.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/physics/detail/BulletMath.h"

namespace hb {

HB_REGISTER(BallJoint) {
    type.Base<Joint>();
    type.Field("swingLimit", &BallJoint::swingLimit);
    type.Field("twistLimit", &BallJoint::twistLimit);
}

std::unique_ptr<btTypedConstraint> BallJoint::BuildConstraint(btRigidBody& own, btRigidBody* other,
                                                              const btTransform& frameOwn,
                                                              const btTransform& frameOther) const {
    std::unique_ptr<btConeTwistConstraint> joint =
        other ? std::make_unique<btConeTwistConstraint>(own, *other, frameOwn, frameOther)
              : std::make_unique<btConeTwistConstraint>(own, frameOwn);
    const float swing = glm::radians(std::clamp(swingLimit, 0.0f, 180.0f));
    const float twist = glm::radians(std::clamp(twistLimit, 0.0f, 180.0f));
    joint->setLimit(swing, swing, twist);
    return joint;
}

}  // namespace hb
