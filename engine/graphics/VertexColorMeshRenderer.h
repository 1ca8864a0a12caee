#pragma once
// Draws a triangle mesh of its own, in the object's space, with a colour per vertex
// multiplying the material's colour: painted ground (grass with dusty paths), where the
// collision mesh carries the same colours for the ground effects to read. Three indices
// per triangle; `colors` empty (white) or one per vertex. The mesh is drawn flat: every
// triangle takes its face's normal.
#include <cstdint>
#include <vector>

#include "engine/base/EnabledList.h"
#include "engine/graphics/Renderer.h"

namespace hb {

class VertexColorMeshRenderer final : public Renderer {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Color> colors;

    void SetMesh(std::vector<Vector3> meshVertices, std::vector<int> meshTriangles, std::vector<Color> meshColors = {});
    // Grows whenever the mesh is set; the renderer uploads it again then.
    [[nodiscard]] uint64_t Version() const noexcept { return m_Version; }
    [[nodiscard]] Color VertexColor(int vertex) const noexcept;
    // The triangles whose indices all lie inside the vertex list.
    [[nodiscard]] int TriangleCount() const noexcept { return static_cast<int>(triangles.size() / 3); }
    [[nodiscard]] bool IsValidTriangle(int triangle) const noexcept;

    [[nodiscard]] Bounds LocalBounds() const;
    [[nodiscard]] Bounds WorldBounds() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ListPlace<VertexColorMeshRenderer> m_Listed;
    uint64_t m_Version = 1;
};

}  // namespace hb
