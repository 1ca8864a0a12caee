/*
 * Draws the navigation mesh as a see-through film with outlined triangles. Initialise builds the
 * program and records the vertex layout once; Draw then collects the triangles anew on each call,
 * turns them into coloured vertices, uploads them and issues one draw for the film and one for the
 * edges. Draw sets the blend and depth state it needs, and leaves depth writes on and blending off
 * when done.
 */
#include "engine/render/NavMeshDebugView.h"

#include <cstddef>

#include "engine/graphics/Camera.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/scene/Engine.h"

namespace hb::render {
namespace {

constexpr const char* k_Vertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* k_Fragment = R"(#version 330 core
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

constexpr float k_Lift = 0.08f;  // metres above the mesh

Color AreaColor(NavArea area, float alpha) {
    switch (area) {
    case NavArea::FlyersOnly: return {1.0f, 0.62f, 0.1f, alpha};
    default: return {0.1f, 0.85f, 0.8f, alpha};
    }
}

// With a buffer bound, GL reads the pointer argument as a byte offset into it.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

NavMeshDebugView::~NavMeshDebugView() {
    if (m_Buffer) glDeleteBuffers(1, &m_Buffer);
    if (m_Vao) glDeleteVertexArrays(1, &m_Vao);
}

bool NavMeshDebugView::Initialise(std::string& error) {
    if (!m_Program.Build(k_Vertex, k_Fragment, error)) return false;
    glGenVertexArrays(1, &m_Vao);
    glGenBuffers(1, &m_Buffer);
    glBindVertexArray(m_Vao);
    // glVertexAttribPointer records the buffer bound now in the vertex array, so Upload can later
    // replace the contents without setting the layout again.
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void NavMeshDebugView::Upload(const std::vector<Vertex>& vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
}

void NavMeshDebugView::Draw(Engine& engine) {
    Scene* scene = engine.Scenes().ActiveScene();
    Camera* camera = Camera::Main();
    if (!scene || !camera) return;
    const NavMeshWorld* world = scene->GetExtension<NavMeshWorld>();
    if (!world || !world->IsBuilt()) return;
    m_Corners.clear();
    std::vector<NavArea> areas;
    // The indexing below relies on three corners and one area per triangle, in the same order.
    world->CollectTriangles(m_Corners, areas);
    if (m_Corners.empty()) return;

    // Film first, then each triangle's edges as lines, all from one buffer.
    std::vector<Vertex> vertices;
    // Each triangle needs 3 film and 6 edge vertices, 9 for its 3 corners. Two triangles give film
    // at 0 to 5 and edges at 6 to 17.
    vertices.reserve(m_Corners.size() * 3);
    for (size_t i = 0; i < m_Corners.size(); ++i)
        vertices.push_back({m_Corners[i] + Vector3{0, k_Lift, 0}, AreaColor(areas[i / 3], 0.35f)});
    const size_t lines = vertices.size();
    for (size_t t = 0; t < areas.size(); ++t)
        for (int k = 0; k < 3; ++k) {
            const Color edge = AreaColor(areas[t], 0.9f);
            vertices.push_back({m_Corners[t * 3 + static_cast<size_t>(k)] + Vector3{0, k_Lift, 0}, edge});
            // The remainder closes the triangle: edges run 0-1, 1-2 and 2-0.
            vertices.push_back({m_Corners[t * 3 + static_cast<size_t>((k + 1) % 3)] + Vector3{0, k_Lift, 0}, edge});
        }

    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written: the scene can hide the mesh, but the film cannot hide the
    // edges lying at the same height.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_Program.Use();
    const Matrix4 viewProjection = camera->ViewProjectionMatrix();
    glUniformMatrix4fv(m_Program.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glBindVertexArray(m_Vao);
    Upload(vertices);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lines));
    glDrawArrays(GL_LINES, static_cast<GLint>(lines), static_cast<GLsizei>(vertices.size() - lines));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace hb::render
