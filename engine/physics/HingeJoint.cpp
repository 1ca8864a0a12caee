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
    std::unique_ptr<btHingeConstraint> joint = other
                                                   ? std::make_unique<btHingeConstraint>(own, *other, frameOwn, frameOther)
                                                   : std::make_unique<btHingeConstraint>(own, frameOwn);
    if (useLimits) joint->setLimit(glm::radians(lowerLimit), glm::radians(upperLimit));
    return joint;
}

}  // namespace hb
