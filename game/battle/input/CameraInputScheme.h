#pragma once
// An input scheme that also moves the overhead camera.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/battle/input/InputScheme.h"

namespace hb {

class CameraRig;

class CameraInputScheme : public InputScheme {
public:
    Ref<CameraRig> cameraRig;
    float nearZoomPanSpeedModifier = 0.2f;

    // Panning is slower zoomed in: the modifier at the nearest zoom, 1 at the furthest.
    [[nodiscard]] float GetPanSpeedForZoomLevel() const;
    // Pans while `screenPosition` lies within `screenEdgeThreshold` pixels of an edge.
    void PanWithScreenCoordinates(Vector2 screenPosition, float screenEdgeThreshold, float panSpeed);
    // f of an edge: 0 on the inner line, 1 at the screen border.
    [[nodiscard]] static float EdgeFactor(float depth);
};

}  // namespace hb
