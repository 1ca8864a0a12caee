#pragma once
// Where the sun's shadow maps lie: the camera's view from its near plane out to the
// shadow distance is cut into slices, near ones thin, far ones deep, and each slice gets
// an orthographic view along the sunlight that holds it.
//
// Each slice is held by the sphere round its eight corners. The sphere's size depends on
// the slice alone, not on where the camera turns, and its centre is moved to whole texels
// of the map, so a shadow's edge stays on the same texels while the camera moves and
// turns: no crawling or shimmering. The sun's view starts `k_CasterReach` metres before
// the sphere, so what stands outside the view and casts into it (a tower behind the rider)
// still does.
#include <vector>

#include "engine/base/Math.h"
#include "engine/graphics/Geometry.h"

namespace hb {

class Camera;

struct ShadowCascade {
    Matrix4 lightViewProjection{1.0f};  // world to the map's clip space
    float nearDepth = 0;                // view depth (metres along the camera's forward) of the slice
    float farDepth = 0;
    float texelMetres = 0;  // the size of one map texel on the ground
    // Whether a box may throw a shadow into this slice.
    [[nodiscard]] bool Reaches(const Bounds& bounds) const;

    Matrix4 lightView{1.0f};
    Vector3 lightMin{0};  // the sun view's box, in its own axes
    Vector3 lightMax{0};
    // The sphere round the slice itself, in the sun's axes, before any margin.
    Vector3 sliceCentre{0};
    float sliceRadius = 0;
    // Whether this map, drawn earlier, still covers the whole of `later`'s slice (the same
    // sun, the camera moved less than the map's margin), so it may stand in for it.
    [[nodiscard]] bool Holds(const ShadowCascade& later) const;
};

inline constexpr float k_CasterReach = 80.0f;

// Slice boundaries between a log and an even split (`blend` 1 is all log). The first is
// `nearDepth`, the last `farDepth`; count + 1 values.
[[nodiscard]] std::vector<float> ShadowSplits(float nearDepth, float farDepth, int count, float blend = 0.75f);

// The cascades of `camera`'s view for a sun whose light travels along `sunTravel`: `count`
// of them out to `distance` metres (no further than the camera's drawing reaches), on maps
// of `resolution` texels a side. Empty when count or distance is not above 0. `margins`
// (metres, by cascade; missing ones 0) widen a map beyond its slice, so that it still
// covers the slice after the camera has moved that far.
[[nodiscard]] std::vector<ShadowCascade> FitShadowCascades(const Camera& camera, Vector3 sunTravel, int count,
                                                           float distance, int resolution,
                                                           const std::vector<float>& margins = {});

// The margin for a map kept a frame while the camera's slice moves `step` metres a frame:
// twice that, rounded up to a power of two metres (from half a metre) so that the map's
// size, and with it where shadow edges fall on its texels, changes seldom; 0 for a slice
// that holds still.
[[nodiscard]] float ShadowMarginFor(float step);

}  // namespace hb
