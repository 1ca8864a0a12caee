/*
 * Fits the sun's shadow maps to a camera's view and tests what falls within them.
 * FitShadowCascades takes its slice depths from ShadowSplits, bounds each slice with a sphere and
 * builds a box round that sphere in axes turned to the sun. Those axes depend on the sun's
 * direction alone, so all slices of one sun share a lightView, and Reaches and Holds can work by
 * comparing plain coordinates in it.
 */
#include "engine/graphics/ShadowCascades.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/Transform.h"
#include "engine/graphics/Camera.h"

namespace hb {

bool ShadowCascade::Reaches(const Bounds& bounds) const {
    // The box is tested as a sphere round its centre, which needs no turning into the sun's axes;
    // it may accept a box that just misses, at the cost of a wasted draw.
    const Vector3 c{lightView * Vector4(bounds.center, 1.0f)};
    const float r = bounds.Radius();
    return c.x + r >= lightMin.x && c.x - r <= lightMax.x && c.y + r >= lightMin.y && c.y - r <= lightMax.y &&
           c.z + r >= lightMin.z && c.z - r <= lightMax.z;
}

bool ShadowCascade::Holds(const ShadowCascade& later) const {
    // An exact comparison: with any change of sun direction the two sets of coordinates no longer
    // share axes.
    if (lightView != later.lightView) return false;
    const Vector3 c = later.sliceCentre;
    const float r = later.sliceRadius;
    return c.x - r >= lightMin.x && c.x + r <= lightMax.x && c.y - r >= lightMin.y && c.y + r <= lightMax.y &&
           c.z - r >= lightMin.z && c.z + r + k_CasterReach <= lightMax.z;
}

float ShadowMarginFor(float step) {
    // Written as a negation so that NaN also gives 0. A step of 0.3 needs 0.6 and gets 1; a step
    // of 3 needs 6 and gets 8.
    if (!(step > 1e-4f)) return 0;
    float margin = 0.5f;
    while (margin < 2 * step && margin < 1e6f) margin *= 2;
    return margin;
}

std::vector<float> ShadowSplits(float nearDepth, float farDepth, int count, float blend) {
    std::vector<float> splits;
    if (count <= 0) return splits;
    // A log split from a near plane of centimetres would spend the first slice on the
    // horse's nose; a metre is the least worth a map of its own.
    const float logNear = std::max(nearDepth, 1.0f);
    // With depths 0.3 to 120, three slices and blend 0.75, the first inner boundary mixes 4.9
    // (log) and 40.2 (even) into about 13.7; the second comes to about 38.3.
    for (int i = 0; i <= count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float logSplit = logNear * std::pow(farDepth / logNear, t);
        const float evenSplit = nearDepth + (farDepth - nearDepth) * t;
        splits.push_back(blend * logSplit + (1 - blend) * evenSplit);
    }
    // The ends are pinned because the blend misses them: in that example it starts at 0.825, not
    // 0.3, as the log part begins at a metre.
    splits.front() = nearDepth;
    splits.back() = farDepth;
    return splits;
}

std::vector<ShadowCascade> FitShadowCascades(const Camera& camera, Vector3 sunTravel, int count, float distance,
                                             int resolution, const std::vector<float>& margins) {
    std::vector<ShadowCascade> cascades;
    const float farDepth = std::min(distance, camera.EffectiveFarPlane());
    if (count <= 0 || resolution <= 0 || farDepth <= camera.nearPlane) return cascades;
    const Vector3 travel = math::Normalized(sunTravel);
    // A unit vector has squared length 1, so less than half means the sun gave no usable
    // direction.
    if (math::SqrMagnitude(travel) < 0.5f) return cascades;

    const Transform& t = camera.GetTransform();
    const Vector3 eye = t.Position();
    const Vector3 forward = t.Forward(), right = t.Right(), up = t.Up();
    const float tanY = std::tan(camera.fieldOfView * math::kDeg2Rad * 0.5f);
    const float tanX = tanY * camera.Aspect();
    // The sun's axes are fixed in the world, so snapping in them holds still as the camera turns.
    const Vector3 sunUp = std::abs(travel.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    // A pure rotation, with the eye at the origin; the boxes below carry the position. lookAt
    // breaks down when up is parallel to the view, hence the other up axis for a nearly vertical
    // sun.
    const Matrix4 lightRotation = glm::lookAt(Vector3{0}, travel, sunUp);

    const std::vector<float> splits = ShadowSplits(camera.nearPlane, farDepth, count);
    for (int i = 0; i < count; ++i) {
        const float a = splits[static_cast<size_t>(i)], b = splits[static_cast<size_t>(i) + 1];
        std::array<Vector3, 8> corners;
        size_t k = 0;
        for (float depth : {a, b})
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f})
                    corners[k++] = eye + forward * depth + right * (sx * tanX * depth) + up * (sy * tanY * depth);
        Vector3 centre{0};
        for (const Vector3& c : corners) centre += c;
        centre /= 8.0f;
        float radius = 0;
        for (const Vector3& c : corners) radius = std::max(radius, math::Magnitude(c - centre));
        // Rounded up so that the sphere, and with it the texel size, is the same every frame.
        radius = std::ceil(radius * 4.0f) / 4.0f;
        const Vector3 sliceCentre{lightRotation * Vector4(centre, 1.0f)};
        // Kept before the margin is added, since Holds asks whether the slice fits, not the
        // widened map.
        const float sliceRadius = radius;
        if (static_cast<size_t>(i) < margins.size()) radius += std::max(margins[static_cast<size_t>(i)], 0.0f);

        // The margin is included, so a wider map has coarser texels: radius 32 on 1024 texels
        // gives 0.0625 m.
        const float texel = 2 * radius / static_cast<float>(resolution);
        Vector3 c = sliceCentre;
        // Snapping moves the box by less than a texel, and only across the map; depth needs none,
        // as it does not shift texels.
        c.x = std::floor(c.x / texel) * texel;
        c.y = std::floor(c.y / texel) * texel;

        ShadowCascade cascade;
        cascade.lightView = lightRotation;
        // The sun's view looks down its -z: nearer the sun is larger z.
        cascade.lightMin = {c.x - radius, c.y - radius, c.z - radius};
        cascade.lightMax = {c.x + radius, c.y + radius, c.z + radius + k_CasterReach};
        // ortho takes near and far as distances along -z, so the z limits are negated and change
        // places.
        const Matrix4 projection = glm::ortho(cascade.lightMin.x, cascade.lightMax.x, cascade.lightMin.y,
                                              cascade.lightMax.y, -cascade.lightMax.z, -cascade.lightMin.z);
        cascade.lightViewProjection = projection * lightRotation;
        cascade.nearDepth = a;
        cascade.farDepth = b;
        cascade.texelMetres = texel;
        cascade.sliceCentre = sliceCentre;
        cascade.sliceRadius = sliceRadius;
        cascades.push_back(cascade);
    }
    return cascades;
}

}  // namespace hb
