#include "engine/graphics/Geometry.h"

#include <algorithm>

namespace hb {

std::optional<float> Plane::Raycast(const Ray& ray) const {
    Vector3 direction = math::Normalized(ray.direction);
    float facing = glm::dot(normal, direction);
    if (std::abs(facing) < math::kEpsilon) return std::nullopt;
    float t = -SignedDistance(ray.origin) / facing;
    if (t < 0) return std::nullopt;
    return t;
}

void Bounds::Encapsulate(Vector3 point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Contains(Vector3 point) const {
    Vector3 lo = Min(), hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

Bounds Bounds::Transformed(const Matrix4& transform) const {
    // Arvo's method: the new extents are the old ones through the absolute matrix, which
    // gives the tight box of the eight transformed corners without visiting them.
    Vector3 newCenter = Vector3(transform * Vector4(center, 1.0f));
    Vector3 newExtents{0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) newExtents[row] += std::abs(transform[col][row]) * extents[col];
    Bounds out;
    out.center = newCenter;
    out.extents = newExtents;
    return out;
}

}  // namespace hb
