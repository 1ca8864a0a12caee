#pragma once
// A camera that rides behind and above the horse. It swings round behind the horse's
// heading with a little lag, eases its position, looks at a point above the saddle, and
// keeps out of walls and hills: a sphere cast from the look point back to where the camera
// wants to be stops it short of anything solid in between, so the horse stays in view.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Transform.h"
#include "engine/content/Reflect.h"

namespace hb {

class FollowCamera final : public Component {
    HB_REFLECT(FollowCamera)

public:
    Ref<Transform> target;  // empty: the horse being ridden
    float distance = 7;     // metres behind
    float height = 3.2f;    // metres above the target's origin
    float lookHeight = 1.8f;
    float lookAhead = 2.5f;       // metres ahead of the horse that the camera looks at
    float positionSmoothTime = 0.15f;
    float yawSmoothTime = 0.35f;
    float collisionRadius = 0.35f;
    float minDistance = 1.2f;  // closest the camera comes to the look point

    // Puts the camera at its resting place behind the target at once (a level start).
    void SnapToTarget();

    [[nodiscard]] Transform* CurrentTarget() const;

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    [[nodiscard]] Vector3 DesiredPosition(Vector3 pivot, float yaw) const;
    [[nodiscard]] Vector3 KeepOutOfWalls(Vector3 pivot, Vector3 wanted, const Transform& followed) const;

    float m_Yaw = 0;
    float m_YawVelocity = 0;
    Vector3 m_Velocity{0};
    bool m_Placed = false;
};

}  // namespace hb
