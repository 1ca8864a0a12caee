#include "engine/graphics/PrimitiveMesh.h"

#include <array>
#include <cmath>


namespace hb {
namespace {

// Segment counts stay low: the faceted style wants few faces, and a software renderer
// drawing thousands of primitives pays for every triangle.
constexpr int k_RoundSegments = 12;
constexpr int k_SphereRings = 8;
constexpr int k_CapRings = 3;

class MeshBuilder {
public:
    // Adds a triangle; `outward` says which side is the outside, and the winding follows it.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
        Vector3 n = glm::cross(b - a, c - a);
        if (math::SqrMagnitude(n) < 1e-12f) return;  // collapsed at a pole
        if (glm::dot(n, outward) < 0) {
            std::swap(b, c);
            n = -n;
        }
        Face({a, b, c}, math::Normalized(n));
    }
    // A planar quad a-b-c-d around its edge, as two triangles sharing its corners.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
        Vector3 n = glm::cross(b - a, c - a);
        if (math::SqrMagnitude(n) < 1e-12f) n = glm::cross(c - a, d - a);
        if (math::SqrMagnitude(n) < 1e-12f) return;
        if (math::SqrMagnitude(a - b) < 1e-12f || math::SqrMagnitude(c - d) < 1e-12f) {
            // A quad with a corner collapsed (at a pole) is one triangle.
            Triangle(a, c, math::SqrMagnitude(a - b) < 1e-12f ? d : b, outward);
            return;
        }
        if (glm::dot(n, outward) < 0) {
            std::swap(b, d);
            n = -n;
        }
        Face({a, b, c, d}, math::Normalized(n));
    }
    MeshData Finish() {
        Bounds bounds;
        if (!m_Data.vertices.empty()) {
            Vector3 lo = m_Data.vertices[0].position, hi = lo;
            for (const auto& v : m_Data.vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
            bounds.SetMinMax(lo, hi);
        }
        m_Data.bounds = bounds;
        return std::move(m_Data);
    }

private:
    // A convex planar face, as a fan from its first corner.
    void Face(std::initializer_list<Vector3> corners, Vector3 normal) {
        auto first = static_cast<uint16_t>(m_Data.vertices.size());
        for (Vector3 p : corners) m_Data.vertices.push_back({p, normal});
        for (size_t i = 1; i + 1 < corners.size(); ++i)
            m_Data.indices.insert(m_Data.indices.end(), {first, static_cast<uint16_t>(first + i),
                                                         static_cast<uint16_t>(first + i + 1)});
    }
    MeshData m_Data;
};

Vector3 Centroid(Vector3 a, Vector3 b, Vector3 c, Vector3 d) { return (a + b + c + d) * 0.25f; }

MeshData BuildBox() {
    MeshBuilder m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 n{0}, u{0}, v{0};
            n[axis] = side;
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            Vector3 c = n * h;
            m.Quad(c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, n);
        }
    }
    return m.Finish();
}

// A ring point at angle index i (of k_RoundSegments) at height y with radius r.
Vector3 RingPoint(int i, float y, float r) {
    float a = 2.0f * math::kPi * static_cast<float>(i) / k_RoundSegments;
    return {std::cos(a) * r, y, std::sin(a) * r};
}

// Latitude bands between the angles lat0 and lat1 (radians from the equator) of a sphere
// of radius r whose centre sits at height yOffset.
void SphereBands(MeshBuilder& m, float r, float yOffset, float fromLat, float toLat, int rings) {
    for (int ring = 0; ring < rings; ++ring) {
        float lat0 = fromLat + (toLat - fromLat) * static_cast<float>(ring) / rings;
        float lat1 = fromLat + (toLat - fromLat) * static_cast<float>(ring + 1) / rings;
        float y0 = std::sin(lat0) * r + yOffset, r0 = std::cos(lat0) * r;
        float y1 = std::sin(lat1) * r + yOffset, r1 = std::cos(lat1) * r;
        for (int i = 0; i < k_RoundSegments; ++i) {
            Vector3 a = RingPoint(i, y0, r0), b = RingPoint(i + 1, y0, r0);
            Vector3 c = RingPoint(i + 1, y1, r1), d = RingPoint(i, y1, r1);
            Vector3 centre{0, yOffset, 0};
            m.Quad(a, b, c, d, Centroid(a, b, c, d) - centre);
        }
    }
}

MeshData BuildSphere() {
    MeshBuilder m;
    SphereBands(m, 0.5f, 0, -math::kPi / 2, math::kPi / 2, k_SphereRings);
    return m.Finish();
}

void Tube(MeshBuilder& m, float r, float y0, float y1) {
    for (int i = 0; i < k_RoundSegments; ++i) {
        Vector3 a = RingPoint(i, y0, r), b = RingPoint(i + 1, y0, r);
        Vector3 c = RingPoint(i + 1, y1, r), d = RingPoint(i, y1, r);
        Vector3 mid = Centroid(a, b, c, d);
        m.Quad(a, b, c, d, {mid.x, 0, mid.z});
    }
}

MeshData BuildCylinder() {
    MeshBuilder m;
    const float r = 0.5f;
    Tube(m, r, -1, 1);
    for (float y : {-1.0f, 1.0f})
        for (int i = 0; i < k_RoundSegments; ++i)
            m.Triangle({0, y, 0}, RingPoint(i, y, r), RingPoint(i + 1, y, r), {0, y, 0});
    return m.Finish();
}

MeshData BuildCapsule() {
    MeshBuilder m;
    const float r = 0.5f;
    Tube(m, r, -0.5f, 0.5f);
    SphereBands(m, r, 0.5f, 0, math::kPi / 2, k_CapRings);
    SphereBands(m, r, -0.5f, -math::kPi / 2, 0, k_CapRings);
    return m.Finish();
}

MeshData BuildPlane() {
    // Ten by ten cells, so point lights and distance fog have vertices to work with.
    MeshBuilder m;
    const int cells = 10;
    for (int x = 0; x < cells; ++x)
        for (int z = 0; z < cells; ++z) {
            float x0 = static_cast<float>(x) - 5, x1 = x0 + 1;
            float z0 = static_cast<float>(z) - 5, z1 = z0 + 1;
            m.Quad({x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, math::kUp);
        }
    return m.Finish();
}

MeshData BuildQuad() {
    MeshBuilder m;
    m.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return m.Finish();
}

}  // namespace

const MeshData& PrimitiveMeshData(PrimitiveShape shape) {
    static const std::array<MeshData, 6> s_Meshes{BuildBox(),     BuildSphere(), BuildCylinder(),
                                                  BuildCapsule(), BuildPlane(),  BuildQuad()};
    return s_Meshes[static_cast<size_t>(shape)];
}

const char* PrimitiveShapeName(PrimitiveShape shape) noexcept {
    switch (shape) {
        case PrimitiveShape::Box: return "Box";
        case PrimitiveShape::Sphere: return "Sphere";
        case PrimitiveShape::Cylinder: return "Cylinder";
        case PrimitiveShape::Capsule: return "Capsule";
        case PrimitiveShape::Plane: return "Plane";
        case PrimitiveShape::Quad: return "Quad";
    }
    return "?";
}

}  // namespace hb
