/*
 * Builds a Bullet hinge from the two joint frames and applies the limits if they are in use.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/detail/BulletMath.h"

namespace hb {

HB_REGISTER(HingeJoint) {
    type.Base<Joint>();
    type.Field("useLimits", &HingeJoint::useLimits);
    type.Field("lowerLimit", &HingeJoint::lowerLimit);
    type.Field("upperLimit", &HingeJoint::upperLimit);
}

std::unique_ptr<btTypedConstraint> HingeJoint::BuildConstraint(btRigidBody& own, btRigidBody* other,
                                                               const btTransform& frameOwn,
                                                               const btTransform& frameOther) const {
    // Bullet's one-body form keeps no world frame of its own; the world is its fixed body.
    btRigidBody& fixed = other ? *other : btTypedConstraint::getFixedBody();
    auto joint = std::make_unique<btHingeConstraint>(own, fixed, frameOwn, frameOther);
    // Without this call the hinge turns freely, which is Bullet's default; a lower limit above the
    // upper one has the same effect. The default -45 and 45 degrees become about -0.785 and 0.785
    // radians.
    if (useLimits) joint->setLimit(glm::radians(lowerLimit), glm::radians(upperLimit));
    return joint;
}

}  // namespace hb
