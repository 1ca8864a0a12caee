#pragma once
// A joint ties the body on its own object to another body (`connectedBody`), or to a fixed
// point in the world when that is empty. `anchor` and `axis` are in the own object's space;
// the pose both bodies have when the joint is first built is its rest pose, from which its
// limits are measured. While either body is missing or switched off the joint waits.
//
// With `enableCollision` false the two joined bodies pass through each other, which is
// what a ragdoll's neighbouring limbs want.
#include <memory>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace hb {

class PhysicsBody;
class PhysicsWorld;
namespace physics_detail {
struct JointRecord;
}

class Joint : public Component {
public:
    ~Joint() override;

    Ref<PhysicsBody> connectedBody;
    Vector3 anchor{0};
    Vector3 axis{1, 0, 0};
    bool enableCollision = false;

    // Takes changed fields into account: the joint is built again from the present poses.
    void Refresh();
    // Built and acting on its bodies.
    [[nodiscard]] bool IsBuilt() const noexcept;

    // Internal to the physics facility. `frameOwn` and `frameOther` are the joint's frame
    // in each body's space (the world's for a missing other body), with FrameAxis() along
    // the joint's axis.
    [[nodiscard]] virtual std::unique_ptr<btTypedConstraint> BuildConstraint(btRigidBody& own, btRigidBody* other,
                                                                             const btTransform& frameOwn,
                                                                             const btTransform& frameOther) const = 0;
    [[nodiscard]] virtual Vector3 FrameAxis() const noexcept = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* m_World = nullptr;
    physics_detail::JointRecord* m_Record = nullptr;
};

}  // namespace hb
