#pragma once
// The sight test an enemy runs to find the player: within a horizontal radius, inside a
// view cone around the detector's forward direction (strictly), optionally within a
// height difference, and not hidden from the eye both at the player's feet and 1.5 metres
// above them by a body on the blocker layers.
#include "engine/base/Math.h"
#include "engine/content/Reflect.h"
#include "engine/physics/PhysicsTypes.h"

namespace hb {

class PlayerCharacter;
class Transform;

struct TargetScanner {
    HB_REFLECT(TargetScanner)

    float heightOffset = 0;
    float detectionRadius = 10;
    float detectionAngle = 270;  // degrees, the cone's full width
    float maxHeightDifference = 1;
    LayerMask viewBlockerLayerMask = 0;

    [[nodiscard]] PlayerCharacter* Detect(const Transform& detector, bool useHeightDifference = true) const;
};

}  // namespace hb
