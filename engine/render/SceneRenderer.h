#pragma once
// Draws the scene's mesh renderers through each enabled camera. Opaque renderers are
// batched by shape and drawn instanced (one draw call per shape), so thousands of
// primitives cost a handful of calls; see-through ones are drawn afterwards one by one,
// furthest first, with blending. Before a camera's picture the sun's shadow maps are drawn
// for it (at quality levels that have them), and a camera with fog gets its sky first.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <string>
#include <vector>

#include "engine/graphics/PrimitiveMesh.h"
#include "engine/render/BlobShadowGround.h"
#include "engine/render/Gl.h"
#include "engine/render/PassTimer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMapTarget.h"

namespace hb {
class Camera;
class Engine;
class BlobShadow;
class Light;
struct ShadowCascade;
class VertexColorMeshRenderer;
}  // namespace hb

namespace hb::render {

struct SceneStats {
    int cameras = 0;
    int drawn = 0;   // renderers drawn this frame, over all cameras
    int culled = 0;  // renderers a camera left out
    int drawCalls = 0;
    int shadowCasters = 0;  // renderers drawn into shadow maps, over all cascades
};

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Initialise(std::string& error);
    // Draws every camera of the engine's scenes, in rising depth, into the bound frame
    // buffer of `width` x `height` pixels. Without a camera it clears to black, so the UI
    // still has a clean ground. `timer` (may be null) times the passes.
    void Render(Engine& engine, int width, int height, PassTimer* timer = nullptr);
    [[nodiscard]] const SceneStats& Stats() const noexcept { return m_Stats; }

private:
    struct Instance {
        float model[16];
        float normal[12];  // three columns, padded to four floats each
        float color[4];
        float emission[4];
    };
    struct ShapeMesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };

    // A vertex-coloured mesh as uploaded: flat triangles of position, normal and colour.
    struct ColoredMesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLsizei vertexCount = 0;
        uint64_t version = 0;
        uint64_t lastFrame = 0;
    };

    using ShapeBatches = std::array<std::vector<Instance>, 6>;
    // A see-through instance waiting to be drawn back to front.
    struct Pending {
        Instance instance;
        PrimitiveShape shape;
        float distance;
    };

    void RenderCamera(Engine& engine, Camera& camera, bool first, PassTimer* timer);
    // Draws the casters of every cascade into the shadow maps; false when there are none to
    // draw (the lit shader then takes the sun as unshadowed).
    bool DrawShadowMaps(const std::vector<ShadowCascade>& cascades, const std::vector<ShapeBatches>& casters);
    void SetShadows(const std::vector<ShadowCascade>& cascades, bool drawn);
    void SetFog(const Camera& camera);
    void DrawSky(const Camera& camera);
    void AddBlobShadows(Engine& engine, const Camera& camera, std::vector<Pending>& transparent);
    void DrawVertexColorMeshes(Engine& engine, Camera& camera);
    ColoredMesh& Upload(const VertexColorMeshRenderer& renderer);
    void ForgetUnusedMeshes();
    void SetLights(Engine& engine, const Camera& camera);
    void UploadInstances();
    void DrawInstances(PrimitiveShape shape, size_t first, size_t count);

    std::array<ShaderProgram, 3> m_LitPrograms;  // without shadow maps, for one, for three
    ShaderProgram* m_Lit = &m_LitPrograms[0];    // this camera's
    ShaderProgram m_Depth;
    ShaderProgram m_Sky;
    GLuint m_EmptyVertexArray = 0;  // the sky's triangle needs no vertex data
    ShadowMapTarget m_ShadowMap;
    const Light* m_Sun = nullptr;  // this frame's, found by SetLights
    Vector3 m_AmbientTerm{0};
    // This frame's blob shadows where they lie (the components are enabled throughout the
    // drawing, which changes no scene).
    std::vector<std::pair<const BlobShadow*, BlobShadowSpot>> m_BlobSpots;
    uint64_t m_BlobSpotsFrame = 0;
    std::array<ShapeMesh, 6> m_Meshes{};
    GLuint m_InstanceBuffer = 0;
    size_t m_InstanceCapacity = 0;
    std::vector<Instance> m_Instances;
    SceneStats m_Stats;
    std::unordered_map<int, ColoredMesh> m_ColoredMeshes;  // by renderer instance id
    uint64_t m_Frame = 0;
};

}  // namespace hb::render
