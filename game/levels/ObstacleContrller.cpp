/*
 * Rolls an obstacle's look once in OnStart, then leaves two things running: a short routine that
 * lifts centre obstacles, and a per-frame turn for those that drew a spin. Rotation, scale and
 * spin are decided by separate rolls, so one obstacle may get any mix of them.
 */
#include "game/levels/ObstacleContrller.h"

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"

#include "engine/base/Random.h"
#include "engine/scene/Time.h"
#include "game/levels/RoadManager.h"

namespace hb {

HB_REGISTER(ObstacleContrller) {
    type.Base<Component>();
    type.Field("isCenter", &ObstacleContrller::isCenter);
    type.Field("scaleFrequency", &ObstacleContrller::scaleFrequency);
    type.Field("minScale", &ObstacleContrller::minScale);
    type.Field("maxScale", &ObstacleContrller::maxScale);
    type.Field("randomRotationAtStart", &ObstacleContrller::randomRotationAtStart);
    type.Field("minRotation", &ObstacleContrller::minRotation);
    type.Field("maxRotation", &ObstacleContrller::maxRotation);
    type.Field("rotationFrequency", &ObstacleContrller::rotationFrequency);
    type.Field("dirRotation", &ObstacleContrller::dirRotation);
    type.Field("minSpeedRotation", &ObstacleContrller::minSpeedRotation);
    type.Field("maxSpeedRotaion", &ObstacleContrller::maxSpeedRotaion);
    type.Field("currentSpeedRotation", &ObstacleContrller::currentSpeedRotation);
    type.Field("isRotate", &ObstacleContrller::isRotate);
}

namespace {

// Rolls each axis on its own, so a scale between 1 and 2 may come out as (1.2, 1.9, 1.4),
// stretched and not just enlarged.
Vector3 Between(Vector3 lo, Vector3 hi) {
    return {Random::Range(lo.x, hi.x), Random::Range(lo.y, hi.y), Random::Range(lo.z, hi.z)};
}

}  // namespace

void ObstacleContrller::OnStart() {
    if (randomRotationAtStart) GetTransform().SetRotation(math::Euler(Between(minRotation, maxRotation)));
    // The roll stays within 0.001 and 0.999, so a frequency of 0 never scales and a frequency of 1
    // always does.
    if (Random::Range(0.001f, 0.999f) <= scaleFrequency) GetTransform().SetLocalScale(Between(minScale, maxScale));
    // This and the spin flag are rolled at start, replacing whatever values were set on the
    // component before.
    currentSpeedRotation = Random::Range(minSpeedRotation, maxSpeedRotaion);
    isRotate = Random::Range(0.001f, 0.999f) <= rotationFrequency;
    StartRoutine(LiftToCentre());
}

Routine ObstacleContrller::LiftToCentre() {
    co_await WaitSeconds{0.05f};
    if (!isCenter) co_return;
    const RoadManager* road = RoadManager::Instance();
    const float height = road ? road->tunnelHeight : 0.0f;
    // Sets local x to 0 and y to half the tunnel's height, 3 for a height of 6, and keeps the z it
    // has after the wait. Without a road manager y becomes 0.
    GetTransform().SetLocalPosition({0, height * 0.5f, GetTransform().LocalPosition().z});
}

void ObstacleContrller::OnFrame() {
    if (!isRotate) return;
    // Scaling by frame time keeps the spin independent of frame rate: dirRotation (0, 0, 10) at
    // speed 3 turns 30 degrees per second, or 0.6 in a frame of 0.02 seconds.
    GetTransform().SetLocalRotation(GetTransform().LocalRotation() *
                                    math::Euler(dirRotation * (currentSpeedRotation * Time::DeltaTime())));
}

}  // namespace hb
