#pragma once
// A rigid body on a scene object. It carries the collision shapes on its object and on
// children that have no nearer body of their own. A dynamic body is moved by the world and
// writes its pose back to the Transform after every step; a kinematic body follows its
// Transform and pushes dynamic bodies aside. Moving the Transform of either moves the body.
// Bodies never fall asleep, so trigger volumes keep seeing them.
#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace hb {

class PhysicsWorld;
namespace physics_detail {
struct BodyRecord;
}

class PhysicsBody final : public Component {
public:
    ~PhysicsBody() override;

    float mass = 1.0f;  // kilograms
    bool isKinematic = false;
    bool useGravity = true;
    float maxAngularVelocity = 7.0f;  // radians per second

    [[nodiscard]] Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians per second about each world axis; capped at maxAngularVelocity.
    [[nodiscard]] Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);
    void SetMaxAngularVelocity(float radiansPerSecond);
    void SetKinematic(bool kinematic);
    void SetUseGravity(bool gravity);
    void SetMass(float kilograms);

    // A force in newtons acting through the centre during the next step.
    void AddForce(Vector3 force);
    // An instant change of momentum (newton seconds); velocity changes by impulse / mass.
    void AddImpulse(Vector3 impulse);
    // Sets the velocity change directly, whatever the mass.
    void AddVelocityChange(Vector3 deltaVelocity);

    [[nodiscard]] Vector3 Position() const;
    [[nodiscard]] Quaternion Rotation() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* m_World = nullptr;
    physics_detail::BodyRecord* m_Record = nullptr;
    // Held while the body waits to join the world (it was enabled during this frame).
    Vector3 m_Velocity{0};
    Vector3 m_AngularVelocity{0};
    Vector3 m_PendingForce{0};
    Vector3 m_PendingImpulse{0};
};

}  // namespace hb
