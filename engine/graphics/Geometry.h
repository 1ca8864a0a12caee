#pragma once
// The small geometric values that view queries trade in: planes to hit camera rays against
// and axis-aligned boxes that enclose what a renderer draws. Rays are the same ones physics
// queries take, so a camera ray goes straight into a ray cast.
#include <optional>

#include "engine/base/Math.h"
#include "engine/base/Ray.h"

namespace hb {

// The points p with dot(normal, p) + distance == 0.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;
    Plane() = default;
    Plane(Vector3 planeNormal, Vector3 inPoint)
        : normal(math::Normalized(planeNormal)), distance(-glm::dot(normal, inPoint)) {}
    [[nodiscard]] float SignedDistance(Vector3 p) const { return glm::dot(normal, p) + distance; }
    // The distance along the ray to the plane, when the ray meets it in front of its origin.
    [[nodiscard]] std::optional<float> Raycast(const Ray& ray) const;
};

struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};  // half the size on each axis
    Bounds() = default;
    Bounds(Vector3 boxCenter, Vector3 size) : center(boxCenter), extents(size * 0.5f) {}
    [[nodiscard]] Vector3 Size() const { return extents * 2.0f; }
    [[nodiscard]] Vector3 Min() const { return center - extents; }
    [[nodiscard]] Vector3 Max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max) {
        center = (min + max) * 0.5f;
        extents = (max - min) * 0.5f;
    }
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    [[nodiscard]] bool Contains(Vector3 point) const;
    // The radius of the sphere around `center` that holds the whole box.
    [[nodiscard]] float Radius() const { return math::Magnitude(extents); }
    // The box that holds this one after `transform` (a local-to-world matrix).
    [[nodiscard]] Bounds Transformed(const Matrix4& transform) const;
};

}  // namespace hb
