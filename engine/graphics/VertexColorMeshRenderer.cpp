/*
 * Stores a triangle mesh with optional vertex colours, answers range-checked lookups on it and
 * derives its bounds, while enabling and disabling move the object in and out of the graphics
 * list.
 */
#include "engine/graphics/VertexColorMeshRenderer.h"

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/GraphicsLists.h"

namespace hb {

HB_REGISTER(VertexColorMeshRenderer) {
    type.Base<Renderer>();
    type.Field("vertices", &VertexColorMeshRenderer::vertices);
    type.Field("triangles", &VertexColorMeshRenderer::triangles);
    type.Field("colors", &VertexColorMeshRenderer::colors);
}

void VertexColorMeshRenderer::SetMesh(std::vector<Vector3> meshVertices, std::vector<int> meshTriangles,
                                      std::vector<Color> meshColors) {
    vertices = std::move(meshVertices);
    triangles = std::move(meshTriangles);
    colors = std::move(meshColors);
    // Direct edits to the public vectors leave the version as it was; a change made through here
    // raises it.
    ++m_Version;
}

Color VertexColorMeshRenderer::VertexColor(int vertex) const noexcept {
    // A short or empty colour list reads as white: vertex 5 with 3 colours gives white.
    if (vertex < 0 || static_cast<size_t>(vertex) >= colors.size()) return Color::White();
    return colors[static_cast<size_t>(vertex)];
}

bool VertexColorMeshRenderer::IsValidTriangle(int triangle) const noexcept {
    // The count rounds down, so 7 indices make 2 triangles and triangle 2 is refused before the
    // list is read.
    if (triangle < 0 || triangle >= TriangleCount()) return false;
    for (int k = 0; k < 3; ++k) {
        const int index = triangles[static_cast<size_t>(triangle) * 3 + static_cast<size_t>(k)];
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) return false;
    }
    return true;
}

Bounds VertexColorMeshRenderer::LocalBounds() const {
    if (vertices.empty()) return Bounds{};
    // Starting at the first vertex keeps the origin out of the box when the mesh lies away from
    // it.
    Bounds box(vertices.front(), Vector3{0});
    for (const Vector3& v : vertices) box.Encapsulate(v);
    return box;
}

Bounds VertexColorMeshRenderer::WorldBounds() const { return LocalBounds().Transformed(GetTransform().LocalToWorld()); }

void VertexColorMeshRenderer::OnEnable() { m_Listed.Join(CurrentGraphicsLists().vertexColorMeshes, *this); }
void VertexColorMeshRenderer::OnDisable() { m_Listed.Leave(); }

}  // namespace hb
