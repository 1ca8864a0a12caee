/*
 * Adds up one step per frame from two sources, the walk to the destination and the fading outside
 * push, then sets the height from the ground below. SetDestination and Stop just change m_Moving
 * and the goal; the movement happens in OnFrame. Arrival clears m_Moving, which callers read
 * through HasDestination to send the next goal.
 */
#include "game/world/EnemyController.h"

#include <cmath>

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(EnemyController) {
    type.Base<Component>();
    type.Field("speed", &EnemyController::speed);
    type.Field("turnSpeed", &EnemyController::turnSpeed);
    type.Field("forceDamping", &EnemyController::forceDamping);
    type.Field("groundProbe", &EnemyController::groundProbe);
}

void EnemyController::SetDestination(Vector3 destination) {
    m_Destination = destination;
    m_Moving = true;
}

void EnemyController::Stop() { m_Moving = false; }

float EnemyController::RemainingDistance() const {
    // Zero means either arrived or stopped; HasDestination is false in both cases.
    if (!m_Moving) return 0;
    Vector3 d = m_Destination - GetTransform().Position();
    return std::sqrt(d.x * d.x + d.z * d.z);
}

void EnemyController::OnFrame() {
    const float dt = Time::DeltaTime();
    if (dt <= 0) return;
    Transform& t = GetTransform();
    Vector3 step = m_ExternalForce * dt;
    if (m_Moving) {
        Vector3 to = m_Destination - t.Position();
        // The goal's height is ignored, since KeepOnGround decides it. Otherwise a goal above or
        // below the ground could never be reached.
        to.y = 0;
        const float distance = math::Magnitude(to);
        if (distance > 0.05f) {
            const Vector3 heading = to / distance;
            const Quaternion goal = math::LookRotation(heading);
            t.SetRotation(math::RotateTowards(t.Rotation(), goal, turnSpeed * dt));
            // Capped at the distance left, so a long frame does not overshoot: at speed 3 and dt
            // 0.1 the step is 0.3 m, but with 0.2 m to go it is 0.2. The step follows the heading,
            // not the facing, so the enemy slides sideways a little while it is still turning.
            step += heading * std::min(distance, speed * dt);
        } else {
            m_Moving = false;
        }
    }
    // The exponential makes the fading independent of the frame rate: two frames of 0.01 s shrink
    // the force as much as one of 0.02. A push of 6 with damping 4 carries the enemy about 6 / 4 =
    // 1.5 m in all.
    m_ExternalForce *= std::exp(-forceDamping * dt);
    if (math::SqrMagnitude(step) > 0) t.SetPosition(t.Position() + step);
    KeepOnGround();
}

// The nearest ground under the feet that is not the enemy itself.
void EnemyController::KeepOnGround() {
    Transform& t = GetTransform();
    const Vector3 from = t.Position() + math::kUp * groundProbe;
    // The ray starts above the feet so that ground slightly higher than them is still found. With
    // groundProbe at 2 it covers 2 m above to 6 m below; with no ground in that span the height
    // stays as it is.
    for (const RayHit& hit : Physics::RayCastAll(from, -math::kUp, groundProbe * 4, k_DefaultQueryLayers, TriggerHits::Ignore)) {
        const CollisionShape* shape = hit.shape.Get();
        if (!shape || shape->Owner().IsDescendantOf(Owner()) || &shape->Owner() == &Owner()) continue;
        t.SetPosition(Vector3{t.Position().x, hit.point.y, t.Position().z});
        return;
    }
}

}  // namespace hb
