/*
 * Builds one grid mesh from the hills and paths and hands it to both the renderer and the
 * collision shape, so what is seen and what is stood on agree. Build samples HeightAt and IsDusty
 * at each grid point; later changes to the fields show only after Build runs again.
 */
#include "game/world/PaintedGround.h"

#include <algorithm>
#include <cmath>

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/VertexColorMeshRenderer.h"
#include "engine/physics/MeshShape.h"

namespace hb {

HB_REGISTER(GroundHill) {
    type.Field("center", &GroundHill::center);
    type.Field("radius", &GroundHill::radius);
    type.Field("height", &GroundHill::height);
}

HB_REGISTER(GroundPath) {
    type.Field("points", &GroundPath::points);
    type.Field("width", &GroundPath::width);
}

HB_REGISTER(PaintedGround) {
    type.Base<Component>();
    type.Field("size", &PaintedGround::size);
    type.Field("cells", &PaintedGround::cells).AtLeast(1);
    type.Field("hills", &PaintedGround::hills);
    type.Field("paths", &PaintedGround::paths);
    type.Field("grassColor", &PaintedGround::grassColor);
    type.Field("grassShade", &PaintedGround::grassShade);
    type.Field("dustColor", &PaintedGround::dustColor);
}

namespace {

// Clamping t to 0..1 measures to the nearer end when the point lies past the segment, which rounds
// path ends and joints. A segment of zero length is treated as a point.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

float PaintedGround::HeightAt(Vector2 point) const {
    float height = 0;
    for (const GroundHill& hill : hills) {
        const float d = glm::length(point - hill.center);
        // A cosine bell, flat at the top and at the rim. With radius 5 and height 1 it adds 1 at
        // the centre, 0.5 at 2.5 metres and 0 at the rim. Overlapping hills add up.
        if (hill.radius > 0 && d < hill.radius) height += hill.height * 0.5f * (1 + std::cos(math::kPi * d / hill.radius));
    }
    return height;
}

// A path needs at least two points to mark anything. Writing the bound as i + 1 keeps an empty
// list from wrapping the unsigned size below zero.
bool PaintedGround::IsDusty(Vector2 point) const {
    for (const GroundPath& path : paths)
        for (size_t i = 0; i + 1 < path.points.size(); ++i)
            if (DistanceToSegment(point, path.points[i], path.points[i + 1]) <= path.width * 0.5f) return true;
    return false;
}

void PaintedGround::OnCreate() { Build(); }

void PaintedGround::Build() {
    // cells is public and can be set below 1 from code; the clamp keeps n from being a zero
    // divisor.
    const int n = std::max(cells, 1);
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<int> triangles;
    vertices.reserve(static_cast<size_t>((n + 1) * (n + 1)));
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            const Vector2 p{(static_cast<float>(i) / n - 0.5f) * size.x, (static_cast<float>(j) / n - 0.5f) * size.y};
            vertices.emplace_back(p.x, HeightAt(p), p.y);
            // A checker of two greens keeps the faceted hills readable.
            colors.push_back(IsDusty(p) ? dustColor : ((i + j) % 2 ? grassShade : grassColor));
        }
    // Vertices were added row by row with n + 1 to a row, so with n = 40, at(1, 0) is 41.
    auto at = [n](int i, int j) { return i * (n + 1) + j; };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Both triangles of a square share the diagonal and the same winding; reversing one
            // would turn its face the other way.
            triangles.insert(triangles.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
            triangles.insert(triangles.end(), {at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
        }
    if (auto* renderer = GetComponent<VertexColorMeshRenderer>()) renderer->SetMesh(vertices, triangles, colors);
    // The shape comes last because the vectors are moved into this call and can't be relied on
    // afterwards.
    if (auto* shape = GetComponent<MeshShape>()) shape->SetMesh(std::move(vertices), std::move(triangles), std::move(colors));
}

}  // namespace hb
