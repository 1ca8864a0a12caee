/*
 * Builds a Bullet cone-twist constraint from the two joint frames and the limits in degrees.
 */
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
    // Bullet's one-body form keeps no world frame of its own; the world is its fixed body.
    btRigidBody& fixed = other ? *other : btTypedConstraint::getFixedBody();
    auto joint = std::make_unique<btConeTwistConstraint>(own, fixed, frameOwn, frameOther);
    const float swing = glm::radians(std::clamp(swingLimit, 0.0f, 180.0f));
    const float twist = glm::radians(std::clamp(twistLimit, 0.0f, 180.0f));
    // Equal swing spans make the cone round. Bullet measures the twist about the frame's x axis,
    // which is why FrameAxis returns x. The limits are clamped before conversion, so 200 degrees
    // counts as 180, about 3.14 radians.
    joint->setLimit(swing, swing, twist);
    return joint;
}

}  // namespace hb
