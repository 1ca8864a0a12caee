/*
 * Decides whether a detector sees the player at this moment, returning the player or null. The
 * plain arithmetic tests come first (height, flat distance, cone), and the two ray casts run only
 * for a player who passes them. Nothing is remembered between calls.
 */
#include "game/world/TargetScanner.h"

#include <cmath>

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "game/world/PlayerCharacter.h"

namespace hb {

HB_REGISTER(TargetScanner) {
    type.Field("heightOffset", &TargetScanner::heightOffset);
    type.Field("detectionRadius", &TargetScanner::detectionRadius);
    type.Field("detectionAngle", &TargetScanner::detectionAngle);
    type.Field("maxHeightDifference", &TargetScanner::maxHeightDifference);
    type.Field("viewBlockerLayerMask", &TargetScanner::viewBlockerLayerMask);
}

PlayerCharacter* TargetScanner::Detect(const Transform& detector, bool useHeightDifference) const {
    PlayerCharacter* player = PlayerCharacter::Instance();
    if (!player || player->IsRespawning()) return nullptr;

    const Vector3 target = player->Position();
    const Vector3 eye = detector.Position() + math::kUp * heightOffset;
    const Vector3 d = target - eye;
    if (useHeightDifference && std::fabs(target.y - detector.Position().y) > maxHeightDifference) return nullptr;

    // Height is dropped here, so the radius is measured on the ground plane: an offset of (6, 3,
    // 8) counts as 10 and passes a radius of 10.
    const Vector3 flat{d.x, 0, d.z};
    if (math::Magnitude(flat) > detectionRadius) return nullptr;
    const Vector3 h = math::Normalized(flat);
    // Compares with the cosine of half the cone: 270 degrees gives cos 135 = -0.71, so for a level
    // detector a player at the side (0) passes and one straight behind (-1) does not.
    if (glm::dot(h, detector.Forward()) <= std::cos(detectionAngle * 0.5f * 0.017453292f)) return nullptr;

    RayHit hit;
    const bool feetHidden = Physics::RayCast(eye, math::Normalized(d), hit, detectionRadius, viewBlockerLayerMask,
                                             TriggerHits::Ignore);
    const Vector3 head = target + math::kUp * 1.5f - eye;
    const bool headHidden = Physics::RayCast(eye, math::Normalized(head), hit, math::Magnitude(head),
                                             viewBlockerLayerMask, TriggerHits::Ignore);
    return feetHidden && headHidden ? nullptr : player;
}

}  // namespace hb
