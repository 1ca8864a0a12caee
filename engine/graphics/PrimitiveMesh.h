#pragma once
// The shapes every model is built from. Sizes are in metres around the local origin:
// box 1 x 1 x 1; sphere 1 across; cylinder and capsule 1 across and 2 tall along y;
// plane 10 x 10 in x and z facing +y; quad 1 x 1 in x and y facing -z (towards a camera
// that looks along +z at it).
//
// The meshes are flat: each face (a triangle, or a planar quad of two) has its own
// vertices carrying the face normal, which gives the faceted look without a
// normal-derivative trick in the shader. Quads share their four corners through the index
// list, which saves a third of the vertex work. Every triangle is wound so that
// cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/graphics/Geometry.h"

namespace hb {

enum class PrimitiveShape { Box, Sphere, Cylinder, Capsule, Plane, Quad };

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // three per triangle
    Bounds bounds;
    [[nodiscard]] int TriangleCount() const noexcept { return static_cast<int>(indices.size() / 3); }
};

// Built once per shape and kept for the program's life.
[[nodiscard]] const MeshData& PrimitiveMeshData(PrimitiveShape shape);
[[nodiscard]] const char* PrimitiveShapeName(PrimitiveShape shape) noexcept;

}  // namespace hb
