#pragma once
// Moves an enemy over the ground: towards its destination at `speed`, turning at
// `turnSpeed`, its feet kept on whatever lies under it. An external force (a knock) pushes
// it besides and dies away at `forceDamping` per second; a ragdoll that replaces the enemy
// takes the force as it is at that moment.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/content/Reflect.h"

namespace hb {

class EnemyController final : public Component {
    HB_REFLECT(EnemyController)

public:
    float speed = 3;          // metres per second
    float turnSpeed = 360;    // degrees per second
    float forceDamping = 4;   // per second
    float groundProbe = 2;    // metres above the feet the ground ray starts

    void SetDestination(Vector3 destination);
    void Stop();
    [[nodiscard]] bool HasDestination() const noexcept { return m_Moving; }
    [[nodiscard]] float RemainingDistance() const;

    [[nodiscard]] Vector3 ExternalForce() const noexcept { return m_ExternalForce; }
    void AddForce(Vector3 force) { m_ExternalForce += force; }
    void ClearForce() { m_ExternalForce = Vector3{0}; }

protected:
    void OnFrame() override;

private:
    void KeepOnGround();

    Vector3 m_Destination{0};
    Vector3 m_ExternalForce{0};
    bool m_Moving = false;
};

}  // namespace hb
