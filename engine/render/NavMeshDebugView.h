#pragma once
// A debug view of the active scene's navigation mesh, drawn over the scene through the
// main camera: the mesh's triangles as a see-through film coloured by area (walkable
// teal, flyers-only amber), with their edges, a hand's breadth above the ground so that
// the floor does not hide them. Off unless the app is started with --show-navmesh.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Gl.h"
#include "engine/render/ShaderProgram.h"

namespace hb {
class Engine;
}

namespace hb::render {

class NavMeshDebugView {
public:
    NavMeshDebugView() = default;
    ~NavMeshDebugView();
    NavMeshDebugView(const NavMeshDebugView&) = delete;
    NavMeshDebugView& operator=(const NavMeshDebugView&) = delete;

    bool Initialise(std::string& error);
    void Draw(Engine& engine);

private:
    struct Vertex {
        Vector3 position;
        Color color;
    };
    void Upload(const std::vector<Vertex>& vertices);

    ShaderProgram m_Program;
    GLuint m_Vao = 0;
    GLuint m_Buffer = 0;
    std::vector<Vector3> m_Corners;
};

}  // namespace hb::render
