#pragma once
// Draws the scene's mesh renderers through each enabled camera. Opaque renderers are
// batched by shape and drawn instanced (one draw call per shape), so thousands of
// primitives cost a handful of calls; see-through ones are drawn afterwards one by one,
// furthest first, with blending. Before a camera's picture the sun's shadow maps are drawn
// for it (at quality levels that have them), and a camera with fog gets its sky after its
// opaque things. A camera with a sky paints every pixel, so the cameras before it are not
// drawn at all. A cascade whose sun view and casters are what its map holds already (a
// camera holding still, or a second camera with the same view) is not drawn again.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <string>
#include <vector>

#include "engine/graphics/PrimitiveMesh.h"
#include "engine/graphics/ShadowCascades.h"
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
class VertexColorMeshRenderer;
}  // namespace hb

namespace hb::render {

struct SceneStats {
    int cameras = 0;  // drawn this frame (not those a later camera's sky covers)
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
    // draw or no maps to draw into (the camera is then lit as unshadowed).
    // A far cascade kept from an earlier frame is replaced in `cascades` by the one its map was drawn for.
    bool DrawShadowMaps(std::vector<ShadowCascade>& cascades, const std::vector<ShapeBatches>& casters);
    void SetShadows(const std::vector<ShadowCascade>& cascades);
    void SetFog(const Camera& camera);
    // The grid, and with the gradient the sun's quad over it; without the gradient only the
    // plain below the horizon is drawn, the clear being the haze above it.
    void DrawSky(const Camera& camera, bool gradient);
    // The lit program for `cascades` shadow maps (0: unshadowed) looked up with `taps`
    // filtered lookups, built the first time it is asked for; nullptr when the driver
    // refuses it.
    ShaderProgram* LitProgram(int cascades, int taps, std::string& error);
    void AddBlobShadows(Engine& engine, const Camera& camera, std::vector<Pending>& transparent);
    void DrawVertexColorMeshes(Engine& engine, Camera& camera);
    ColoredMesh& Upload(const VertexColorMeshRenderer& renderer);
    void ForgetUnusedMeshes();
    // Finds the ambient term, the sun and the nearest point lights for `camera`...
    void GatherLights(Engine& engine, const Camera& camera);
    // ...and gives them to the current lit program.
    void SetLights();
    void UploadInstances();
    void DrawInstances(PrimitiveShape shape, size_t first, size_t count);

    // By cascade count and taps; a build the driver refused holds nullptr.
    std::map<std::pair<int, int>, std::unique_ptr<ShaderProgram>> m_LitPrograms;
    ShaderProgram* m_Lit = nullptr;  // this camera's
    ShaderProgram m_Depth;
    ShaderProgram m_SkyGrid;  // per vertex of a grid over the window
    ShaderProgram m_SunQuad;  // the sun's disc and glow, blended over it
    GLuint m_EmptyVertexArray = 0;  // the sky's triangles need no vertex data
    ShadowMapTarget m_ShadowMap;
    const Light* m_Sun = nullptr;  // this camera's, found by GatherLights
    Vector3 m_AmbientTerm{0};
    std::vector<const Light*> m_PointLights;
    // What each cascade's map holds: drawn into which texture, with which view, of which casters.
    struct HeldCascade {
        uint64_t generation = 0;  // 0: nothing
        ShadowCascade cascade;
        ShapeBatches casters;
    };
    std::array<HeldCascade, 3> m_HeldCascades;
    std::vector<ShadowCascade> m_LastSlices;  // the last frame's, without margins: how fast the slices move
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
