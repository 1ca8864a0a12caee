/*
 * Turns a pointer near the screen border into camera pans, with a speed that depends on frame
 * time, the caller's speed, the depth into the edge strip and the zoom level.
 */
#include "game/battle/input/CameraInputScheme.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/display/Screen.h"
#include "engine/scene/Time.h"
#include "game/battle/input/CameraRig.h"

namespace hb {

HB_REGISTER(CameraInputScheme) {
    type.Base<Component>();
    type.Field("cameraRig", &CameraInputScheme::cameraRig);
    type.Field("nearZoomPanSpeedModifier", &CameraInputScheme::nearZoomPanSpeedModifier);
}

float CameraInputScheme::GetPanSpeedForZoomLevel() const {
    const CameraRig* rig = cameraRig.Get();
    if (!rig) return 1;
    const float m = nearZoomPanSpeedModifier;
    // With a modifier of 0.2, a zoom ratio of 0 gives 0.2, 0.5 gives 0.6 and 1 gives 1.
    return m + (1 - m) * rig->CalculateZoomRatio();
}

float CameraInputScheme::EdgeFactor(float depth) {
    if (depth <= 0) return 0;
    // The natural logarithm leaves the inner part of the strip dead: depths up to about 0.37 give
    // 0, 0.5 gives about 0.31 and 1 gives 1.
    return std::clamp(std::log(depth) + 1, 0.0f, 1.0f);
}

void CameraInputScheme::PanWithScreenCoordinates(Vector2 screenPosition, float screenEdgeThreshold, float panSpeed) {
    CameraRig* rig = cameraRig.Get();
    const float e = screenEdgeThreshold;
    // The threshold is a divisor below, so zero or less means no edge panning.
    if (!rig || e <= 0) return;
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    struct Edge {
        bool hit;
        float depth;
        Vector3 direction;
        bool right;
    };
    // Depth is the share of the strip crossed: with a threshold of 20, x = 5 gives 15 / 20 = 0.75.
    // In a corner two edges are hit and their pans add up.
    const Edge edges[] = {
        {screenPosition.x < e, (e - screenPosition.x) / e, {-1, 0, 0}, false},
        {screenPosition.x > w - e, (screenPosition.x - (w - e)) / e, {1, 0, 0}, true},
        {screenPosition.y < e, (e - screenPosition.y) / e, {0, 0, -1}, false},
        {screenPosition.y > h - e, (screenPosition.y - (h - e)) / e, {0, 0, 1}, false},
    };
    for (const Edge& edge : edges) {
        if (!edge.hit) continue;
        if (rig->trackingObject.Get()) {
            if (edge.right) rig->StopTracking();
            continue;
        }
        const float f = EdgeFactor(edge.depth);
        rig->PanCamera(edge.direction * (Time::DeltaTime() * panSpeed * f * GetPanSpeedForZoomLevel()));
        rig->StopTracking();
    }
}

}  // namespace hb
