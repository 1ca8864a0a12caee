/*
 * Places the camera behind its target late in each frame. Yaw is eased first, the resting place
 * follows from that yaw, the position is eased towards it, and the wall check has the last word
 * before the camera is turned to its look point. Yaw and both easing velocities carry over between
 * frames, and SnapToTarget resets them.
 */
#include "engine/riding/FollowCamera.h"

#include "engine/content/TypeRegistry.h"

#include <algorithm>

#include "engine/base/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/riding/HorseRider.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(FollowCamera) {
    type.Base<Component>();
    type.Field("target", &FollowCamera::target);
    type.Field("distance", &FollowCamera::distance);
    type.Field("height", &FollowCamera::height);
    type.Field("lookHeight", &FollowCamera::lookHeight);
    type.Field("lookAhead", &FollowCamera::lookAhead);
    type.Field("positionSmoothTime", &FollowCamera::positionSmoothTime);
    type.Field("yawSmoothTime", &FollowCamera::yawSmoothTime);
    type.Field("collisionRadius", &FollowCamera::collisionRadius);
    type.Field("minDistance", &FollowCamera::minDistance);
    type.Method("SnapToTarget", &FollowCamera::SnapToTarget);
}

// An inactive target counts as none, so the camera falls back to the current rider; the result is
// null when there is none either.
Transform* FollowCamera::CurrentTarget() const {
    if (Transform* t = target.Get(); t && t->Owner().ActiveInHierarchy()) return t;
    HorseRider* rider = HorseRider::Current();
    return rider ? &rider->GetTransform() : nullptr;
}

Vector3 FollowCamera::DesiredPosition(Vector3 pivot, float yaw) const {
    const Vector3 back = math::Euler(0, yaw, 0) * -math::kForward;
    return pivot + back * distance + Vector3{0, height - lookHeight, 0};
}

Vector3 FollowCamera::KeepOutOfWalls(Vector3 pivot, Vector3 wanted, const Transform& followed) const {
    const Vector3 offset = wanted - pivot;
    const float length = math::Magnitude(offset);
    // Leaving early also keeps a zero offset from being divided by its own length.
    if (length <= minDistance) return wanted;
    const Vector3 direction = offset / length;
    // The horse's own shapes and pick-up volumes never push the camera in.
    const LayerMask mask = k_DefaultQueryLayers & ~LayerBit(followed.Owner().layer);
    RayHit hit;
    if (!Physics::SphereCast(pivot, collisionRadius, direction, hit, length, mask, TriggerHits::Ignore)) return wanted;
    // minDistance wins over a nearer hit: with 1.2, a hit at 0.8 still gives 1.2.
    return pivot + direction * std::max(hit.distance, minDistance);
}

void FollowCamera::OnStart() { SnapToTarget(); }

void FollowCamera::SnapToTarget() {
    Transform* followed = CurrentTarget();
    if (!followed) return;
    m_Yaw = followed->EulerAngles().y;
    // Old velocities would make the camera drift away from the spot it is about to be put on.
    m_YawVelocity = 0;
    m_Velocity = Vector3{0};
    const Vector3 pivot = followed->Position() + Vector3{0, lookHeight, 0};
    GetTransform().SetPosition(KeepOutOfWalls(pivot, DesiredPosition(pivot, m_Yaw), *followed));
    GetTransform().SetRotation(math::LookRotation(pivot + followed->Forward() * lookAhead - GetTransform().Position()));
    m_Placed = true;
}

void FollowCamera::OnLateFrame() {
    Transform* followed = CurrentTarget();
    if (!followed) return;
    // Covers a target that did not exist yet at OnStart, so the camera does not glide in from
    // wherever it stood.
    if (!m_Placed) SnapToTarget();
    // A paused game (time scale 0) leaves the camera where it is.
    const float dt = Time::DeltaTime();
    if (dt <= 0) return;
    m_Yaw = math::SmoothTowardsAngle(m_Yaw, followed->EulerAngles().y, m_YawVelocity, yawSmoothTime, dt);
    const Vector3 pivot = followed->Position() + Vector3{0, lookHeight, 0};
    const Vector3 wanted = DesiredPosition(pivot, m_Yaw);
    Vector3 position = math::SmoothTowards(GetTransform().Position(), wanted, m_Velocity, positionSmoothTime, dt);
    // The wall check runs on the eased position: easing must never carry the camera into
    // a wall the cast has already kept it out of.
    position = KeepOutOfWalls(pivot, position, *followed);
    GetTransform().SetPosition(position);
    const Vector3 look = pivot + math::Euler(0, m_Yaw, 0) * math::kForward * lookAhead - position;
    // A look vector of almost no length has no direction, so the last rotation is kept.
    if (math::SqrMagnitude(look) > 1e-6f) GetTransform().SetRotation(math::LookRotation(look));
}

}  // namespace hb
