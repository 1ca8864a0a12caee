#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Trail.h"
#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/graphics/BlobShadow.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsLists.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/ShadowCascades.h"
#include "engine/graphics/VertexColorMeshRenderer.h"
#include "engine/render/BlobShadowGround.h"
#include "engine/render/Shaders.h"
#include "engine/scene/Engine.h"

namespace hb::render {
namespace {

constexpr int k_MaxPointLights = 8;
constexpr int k_MaxCascades = 3;
constexpr GLint k_ShadowTextureUnit = 1;
// Locations 2 to 10 hold the per-object values: 2-5 the model matrix columns, 6-8 the normal
// matrix columns, 9 the colour and 10 the emission. They match the layout numbers in the shader.
constexpr GLuint k_FirstInstanceAttribute = 2;
constexpr GLuint k_VertexColorAttribute = 11;

// Copied byte for byte into the vertex buffer and described to GL with offsetof. Corners are not
// shared between triangles, so each can carry its own face normal.
struct ColoredVertex {
    Vector3 position;
    Vector3 normal;
    Color color;
};

// While a buffer is bound, GL reads the pointer argument of an attribute call as a byte offset
// into that buffer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

void SetModel(float (&out)[16], const Matrix4& model) { std::memcpy(out, &model[0][0], sizeof(out)); }

// The build of the lit program that serves `cascades` maps filtered with `taps` lookups:
// one map, or room for all; one lookup, or four.
std::pair<int, int> LitVariant(int cascades, int taps) {
    if (cascades <= 0) return {0, 0};
    return {cascades == 1 ? 1 : k_MaxCascades, taps >= 4 ? 4 : 1};
}

// Whether particle `index` is among the share the quality level draws: an even spread over
// the list, the same particles frame after frame.
bool DrawsParticle(size_t index, float share) {
    if (share >= 1) return true;
    const auto at = [share](size_t i) { return static_cast<long>(std::floor(static_cast<double>(i) * share)); };
    return at(index + 1) != at(index);
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    for (auto& mesh : m_Meshes) {
        if (mesh.vertices) glDeleteBuffers(1, &mesh.vertices);
        if (mesh.indices) glDeleteBuffers(1, &mesh.indices);
        if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
    }
    if (m_InstanceBuffer) glDeleteBuffers(1, &m_InstanceBuffer);
    if (m_EmptyVertexArray) glDeleteVertexArrays(1, &m_EmptyVertexArray);
    for (auto& [id, mesh] : m_ColoredMeshes) {
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteVertexArrays(1, &mesh.vao);
    }
}

ShaderProgram* SceneRenderer::LitProgram(int cascades, int taps, std::string& error) {
    const std::pair<int, int> variant = LitVariant(cascades, taps);
    auto found = m_LitPrograms.find(variant);
    if (found != m_LitPrograms.end()) return found->second.get();
    std::string head = shaders::k_VersionLine;
    if (variant.first > 0) {
        head += "#define SHADOWS 1\n#define CASCADES " + std::to_string(variant.first) + "\n#define TAPS " +
                std::to_string(variant.second) + "\n";
    }
    auto program = std::make_unique<ShaderProgram>();
    if (!program->Build((head + shaders::k_LitVertex).c_str(), (head + shaders::k_LitFragment).c_str(), error)) {
        m_LitPrograms[variant] = nullptr;
        return nullptr;
    }
    if (variant.first > 0) {
        program->Use();
        glUniform1i(program->Uniform("uShadowMap"), k_ShadowTextureUnit);
    }
    return (m_LitPrograms[variant] = std::move(program)).get();
}

bool SceneRenderer::Initialise(std::string& error) {
    // Every build a quality level can ask for: the unshadowed one, and for each level with
    // shadows a single map (a camera may take one only) and its own cascade count.
    if (!LitProgram(0, 0, error)) return false;
    for (const QualityLevel& level : QualitySettings::Levels()) {
        if (level.shadowCascades <= 0) continue;
        for (int cascades : {1, std::min(level.shadowCascades, k_MaxCascades)})
            if (!LitProgram(cascades, level.shadowFilterTaps, error)) return false;
    }
    if (!m_Depth.Build(shaders::k_DepthVertex, shaders::k_DepthFragment, error)) {
        error = "shadow maps: " + error;
        return false;
    }
    const std::string sunHead = std::string(shaders::k_VersionLine) + "#define SUN_REACH " +
                                std::to_string(shaders::k_SunReach) + "\n" + shaders::k_SkyColour;
    if (!m_SunQuad.Build((sunHead + shaders::k_SunVertex).c_str(), (sunHead + shaders::k_SunFragment).c_str(), error)) {
        error = "sky: " + error;
        return false;
    }
    const std::string grid = std::string(shaders::k_VersionLine) + "#define SKY_COLUMNS " +
                             std::to_string(shaders::k_SkyGridColumns) + "\n#define SKY_ROWS " +
                             std::to_string(shaders::k_SkyGridRows) + "\n#define SKY_ROWS_UNDER " +
                             std::to_string(shaders::k_SkyGridRowsUnder) + "\n#define SKY_ROWS_BAND " +
                             std::to_string(shaders::k_SkyGridRowsBand) + "\n" + shaders::k_SkyColour;
    if (!m_SkyGrid.Build((grid + shaders::k_SkyGridVertex).c_str(), shaders::k_SkyGridFragment, error)) {
        error = "sky: " + error;
        return false;
    }
    glUseProgram(0);
    glGenVertexArrays(1, &m_EmptyVertexArray);
    glGenBuffers(1, &m_InstanceBuffer);
    for (int s = 0; s < static_cast<int>(m_Meshes.size()); ++s) {
        const MeshData& data = PrimitiveMeshData(static_cast<PrimitiveShape>(s));
        ShapeMesh& mesh = m_Meshes[static_cast<size_t>(s)];
        glGenVertexArrays(1, &mesh.vao);
        glBindVertexArray(mesh.vao);
        glGenBuffers(1, &mesh.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
        for (GLuint a = k_FirstInstanceAttribute; a <= 10; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glGenBuffers(1, &mesh.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    }
    glBindVertexArray(0);
    return true;
}

void SceneRenderer::Render(Engine& engine, int width, int height, PassTimer* timer) {
    m_Stats = {};
    std::vector<Camera*> cameras;
    GraphicsListsOf(engine).cameras.ForEach([&](Camera& camera) { cameras.push_back(&camera); });
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    glViewport(0, 0, width, height);
    if (cameras.empty()) {
        PassScope scope(timer, DrawPass::Scene);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    ++m_Frame;
    // What the cameras before it would draw (their clear, shadow maps and scene) never shows.
    const size_t from = FirstShownCamera(cameras);
    for (size_t i = from; i < cameras.size(); ++i) RenderCamera(engine, *cameras[i], i == from, timer);
    m_Stats.cameras = static_cast<int>(cameras.size() - from);
    ForgetUnusedMeshes();
}

void SceneRenderer::GatherLights(Engine& engine, const Camera& camera) {
    Color ambient = AmbientLight::k_DefaultColor;
    float ambientIntensity = 1;
    GraphicsLists& lists = GraphicsListsOf(engine);
    bool ambientFound = false;
    lists.ambientLights.ForEach([&](const AmbientLight& a) {
        if (ambientFound) return;
        ambientFound = true;
        ambient = a.color;
        ambientIntensity = a.intensity;
    });
    const Light* sun = nullptr;
    std::vector<const Light*> points;
    lists.lights.ForEach([&](const Light& light) {
        if (light.intensity <= 0) return;
        if (light.type == LightType::Directional) {
            if (!sun || light.intensity > sun->intensity) sun = &light;
        } else if (light.range > 0) {
            points.push_back(&light);
        }
    });
    Vector3 eye = camera.GetTransform().Position();
    std::sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
        return math::SqrMagnitude(a->GetTransform().Position() - eye) <
               math::SqrMagnitude(b->GetTransform().Position() - eye);
    });
    if (points.size() > k_MaxPointLights) points.resize(k_MaxPointLights);
    m_PointLights = std::move(points);

    // A light's bounce intensity lends it a small share of the ambient term, so a scene lit
    // by a coloured sun is tinted in its shadows as well.
    Vector3 ambientTerm = Vector3{ambient.r, ambient.g, ambient.b} * ambientIntensity;
    m_Sun = sun;
    if (sun) ambientTerm += sun->Radiance() * (0.05f * sun->bounceIntensity);
    m_AmbientTerm = ambientTerm;
}

void SceneRenderer::SetLights() {
    Vector3 sunColor{0}, sunTravel{0, -1, 0};
    if (m_Sun) {
        sunColor = m_Sun->Radiance();
        sunTravel = m_Sun->GetTransform().Forward();
    }
    const Vector3& ambientTerm = m_AmbientTerm;
    const std::vector<const Light*>& points = m_PointLights;
    glUniform3f(m_Lit->Uniform("uAmbient"), ambientTerm.x, ambientTerm.y, ambientTerm.z);
    glUniform3f(m_Lit->Uniform("uSunColor"), sunColor.x, sunColor.y, sunColor.z);
    glUniform3f(m_Lit->Uniform("uSunTravel"), sunTravel.x, sunTravel.y, sunTravel.z);

    float positionRange[k_MaxPointLights * 4] = {};
    float colors[k_MaxPointLights * 3] = {};
    for (size_t i = 0; i < points.size(); ++i) {
        Vector3 p = points[i]->GetTransform().Position();
        Vector3 c = points[i]->Radiance();
        std::memcpy(&positionRange[i * 4], &p[0], sizeof(float) * 3);
        positionRange[i * 4 + 3] = points[i]->range;
        std::memcpy(&colors[i * 3], &c[0], sizeof(float) * 3);
    }
    glUniform1i(m_Lit->Uniform("uPointCount"), static_cast<GLint>(points.size()));
    glUniform4fv(m_Lit->Uniform("uPointPositionRange"), k_MaxPointLights, positionRange);
    glUniform3fv(m_Lit->Uniform("uPointColor"), k_MaxPointLights, colors);
}

void SceneRenderer::RenderCamera(Engine& engine, Camera& camera, bool first, PassTimer* timer) {
    GLint frameBuffer = 0;
    GLint viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frameBuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);

    const QualityLevel& quality = QualitySettings::Current();
    const int count = std::clamp(std::min(quality.shadowCascades, camera.shadowCascades), 0, k_MaxCascades);
    GatherLights(engine, camera);
    std::vector<ShadowCascade> cascades;
    if (m_Sun && count > 0) {
        const Vector3 travel = m_Sun->GetTransform().Forward();
        cascades = FitShadowCascades(camera, travel, count, quality.shadowDistance, quality.shadowResolution);
        // The far cascades are kept a frame in turn (see DrawShadowMaps), so their maps
        // reach past their slices by what the slices moved since the last frame.
        if (cascades.size() > 2) {
            std::vector<float> margins(cascades.size(), 0.0f);
            for (size_t c = 1; c < cascades.size() && c < m_LastSlices.size(); ++c)
                margins[c] = ShadowMarginFor(math::Magnitude(cascades[c].sliceCentre - m_LastSlices[c].sliceCentre));
            m_LastSlices = cascades;
            cascades = FitShadowCascades(camera, travel, count, quality.shadowDistance, quality.shadowResolution, margins);
        }
    }
    std::vector<ShapeBatches> casters(cascades.size());

    ShapeBatches opaque;
    std::vector<Pending> transparent;
    Vector3 eye = camera.GetTransform().Position();
    GraphicsLists& lists = GraphicsListsOf(engine);
    lists.meshRenderers.ForEach([&](MeshRenderer& r) {
        MeshRenderer* renderer = &r;
        Matrix4 model = renderer->GetTransform().LocalToWorld();
        Bounds bounds = renderer->LocalBounds().Transformed(model);
        const Material* material = renderer->SharedMaterial(0);
        if (!material) material = &Material::Default();
        if (renderer->castShadows && !material->IsTransparent()) {
            Instance caster{};  // the depth pass reads the model matrix alone
            bool modelSet = false;
            const float radius = bounds.Radius();
            for (size_t c = 0; c < casters.size(); ++c) {
                // A caster smaller than a couple of texels would leave a speck at most.
                if (radius < 1.5f * cascades[c].texelMetres || !cascades[c].Reaches(bounds)) continue;
                if (!modelSet) SetModel(caster.model, model);
                modelSet = true;
                casters[c][static_cast<size_t>(renderer->mesh)].push_back(caster);
                ++m_Stats.shadowCasters;
            }
        }
        if (!camera.Sees(bounds, renderer->Owner().layer)) {
            ++m_Stats.culled;
            return;
        }
        ++m_Stats.drawn;
        Instance instance;
        SetModel(instance.model, model);
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        for (int c = 0; c < 3; ++c) {
            std::memcpy(&instance.normal[c * 4], &normal[c][0], sizeof(float) * 3);
            instance.normal[c * 4 + 3] = 0;
        }
        std::memcpy(instance.color, &material->color, sizeof(instance.color));
        std::memcpy(instance.emission, &material->emissionColor, sizeof(instance.emission));
        if (material->IsTransparent())
            transparent.push_back({instance, renderer->mesh, math::SqrMagnitude(bounds.center - eye)});
        else
            opaque[static_cast<size_t>(renderer->mesh)].push_back(instance);
    });

    bool shadowsDrawn = false;
    if (!cascades.empty()) {
        PassScope scope(timer, DrawPass::Shadow);
        shadowsDrawn = DrawShadowMaps(cascades, casters);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frameBuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    if (!shadowsDrawn) cascades.clear();
    std::string error;
    m_Lit = LitProgram(static_cast<int>(cascades.size()), quality.shadowFilterTaps, error);
    if (!m_Lit) {
        // Reported once: a refused build stays refused.
        Log::Warning("[RENDER] Shadows of {} cascades are not available here ({}); drawing without them",
                     cascades.size(), error);
        cascades.clear();
        m_Lit = LitProgram(0, 0, error);
    }

    PassScope scope(timer, DrawPass::Scene);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Primitive triangles are wound so that cross(b - a, c - a) points outward in world
    // space; the view's z flip mirrors them, so front faces arrive clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    // Each camera clears the depth it draws into, so its own sky shows wherever it has
    // nothing; a sky leaves no pixel of the colour to clear, but one without its gradient
    // leaves the haze above the horizon to the clear, which costs a software renderer
    // next to nothing against drawing it.
    const bool sky = camera.HasFog();
    if (sky && !quality.skyGradient) {
        const Color& haze = camera.fogColor;
        glClearColor(haze.r, haze.g, haze.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (first && !sky) {
        const Color& bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    m_Lit->Use();
    SetLights();
    Matrix4 viewProjection = camera.ViewProjectionMatrix();
    glUniformMatrix4fv(m_Lit->Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    SetShadows(cascades);
    SetFog(camera);
    // Primitives carry no vertex colours: the attribute's constant value stands in.
    glVertexAttrib4f(k_VertexColorAttribute, 1, 1, 1, 1);
    DrawVertexColorMeshes(engine, camera);
    glVertexAttrib4f(k_VertexColorAttribute, 1, 1, 1, 1);

    if (quality.shadowCascades == 0) AddBlobShadows(engine, camera, transparent);
    // Particles are camera-facing quads that glow in their own colour and fade with its
    // alpha, drawn with the see-through surfaces.
    const Quaternion facing = camera.GetTransform().Rotation();
    lists.particleSystems.ForEach([&](const ParticleSystem& system) {
        if (system.ParticleCount() == 0) return;
        const int layer = system.Owner().layer;
        const std::vector<Particle>& particles = system.Particles();
        for (size_t p = 0; p < particles.size(); ++p) {
            const Particle& particle = particles[p];
            if (particle.size <= 0 || particle.colour.a <= 0 || !DrawsParticle(p, quality.particleShare)) continue;
            if (!camera.Sees(Bounds(particle.position, Vector3{particle.size}), layer)) continue;
            Matrix4 model = glm::translate(Matrix4(1.0f), particle.position) * glm::mat4_cast(facing) *
                            glm::scale(Matrix4(1.0f), Vector3{particle.size});
            Instance instance{};
            SetModel(instance.model, model);
            instance.normal[0] = instance.normal[5] = instance.normal[10] = 1;
            instance.color[3] = particle.colour.a;
            std::memcpy(instance.emission, &particle.colour, sizeof(instance.emission));
            transparent.push_back({instance, PrimitiveShape::Quad, math::SqrMagnitude(particle.position - eye)});
            ++m_Stats.drawn;
        }
    });
    // Trails are ribbons of the same glowing quads, one per segment.
    std::vector<TrailSegment> segments;
    lists.trails.ForEach([&](const Trail& trail) {
        if (trail.Points().empty()) return;
        const int layer = trail.Owner().layer;
        trail.BuildSegments(eye, segments);
        for (const TrailSegment& segment : segments) {
            const Vector3 mid{segment.model[3]};
            const float extent = glm::length(Vector3{segment.model[0]}) + glm::length(Vector3{segment.model[1]});
            if (segment.colour.a <= 0 || !camera.Sees(Bounds(mid, Vector3{extent}), layer)) continue;
            Instance instance{};
            SetModel(instance.model, segment.model);
            instance.normal[0] = instance.normal[5] = instance.normal[10] = 1;
            instance.color[3] = segment.colour.a;
            std::memcpy(instance.emission, &segment.colour, sizeof(instance.emission));
            transparent.push_back({instance, PrimitiveShape::Quad, math::SqrMagnitude(mid - eye)});
            ++m_Stats.drawn;
        }
    });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Pending& a, const Pending& b) { return a.distance > b.distance; });

    m_Instances.clear();
    for (const auto& batch : opaque) m_Instances.insert(m_Instances.end(), batch.begin(), batch.end());
    for (const auto& p : transparent) m_Instances.push_back(p.instance);
    if (m_Instances.empty()) {
        if (sky) DrawSky(camera, quality.skyGradient);
        return;
    }
    UploadInstances();

    size_t next = 0;
    for (size_t s = 0; s < opaque.size(); ++s) {
        if (opaque[s].empty()) continue;
        DrawInstances(static_cast<PrimitiveShape>(s), next, opaque[s].size());
        next += opaque[s].size();
    }
    if (sky) {
        DrawSky(camera, quality.skyGradient);
        m_Lit->Use();
    }
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // Already in back-to-front order; neighbours of one shape share a draw call.
        for (size_t i = 0; i < transparent.size();) {
            size_t run = 1;
            while (i + run < transparent.size() && transparent[i + run].shape == transparent[i].shape) ++run;
            DrawInstances(transparent[i].shape, next, run);
            next += run;
            i += run;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

void SceneRenderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    if (m_Instances.size() > m_InstanceCapacity)
        m_InstanceCapacity = std::max(m_Instances.size(), m_InstanceCapacity * 2);
    // Orphaning lets the driver hand out fresh storage instead of waiting for the GPU.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_InstanceCapacity * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_Instances.size() * sizeof(Instance)),
                    m_Instances.data());
}

bool SceneRenderer::DrawShadowMaps(std::vector<ShadowCascade>& cascades, const std::vector<ShapeBatches>& casters) {
    const QualityLevel& quality = QualitySettings::Current();
    if (!m_ShadowMap.Prepare(static_cast<int>(cascades.size()), quality.shadowResolution)) return false;
    const uint64_t generation = m_ShadowMap.Generation();
    const auto empty = [](const ShapeBatches& batches) {
        return std::all_of(batches.begin(), batches.end(), [](const auto& batch) { return batch.empty(); });
    };
    const auto same = [](const ShapeBatches& a, const ShapeBatches& b) {
        for (size_t s = 0; s < a.size(); ++s) {
            if (a[s].size() != b[s].size()) return false;
            if (!a[s].empty() && std::memcmp(a[s].data(), b[s].data(), a[s].size() * sizeof(Instance)) != 0) return false;
        }
        return true;
    };
    bool anyCaster = false;
    std::array<bool, k_MaxCascades> redraw{};
    m_Instances.clear();
    // With three cascades the near one, where the rider and the shadows under the horse
    // are, is drawn every frame, the two far ones in turn: a far map kept from the last
    // frame stands in while it still covers its slice (its margin is the slice's last
    // step), its casters a frame old.
    const size_t alternating = cascades.size() > 2 ? cascades.size() - 1 : 0;
    for (size_t c = 0; c < cascades.size(); ++c) {
        const HeldCascade& held = m_HeldCascades[c];
        const bool due = c == 0 || alternating == 0 || m_Frame % alternating == c - 1;
        if (!due && held.generation == generation && held.cascade.Holds(cascades[c])) {
            const float nearDepth = cascades[c].nearDepth, farDepth = cascades[c].farDepth;
            cascades[c] = held.cascade;
            cascades[c].nearDepth = nearDepth;
            cascades[c].farDepth = farDepth;
            anyCaster = anyCaster || !empty(held.casters);
            continue;
        }
        const bool none = empty(casters[c]);
        anyCaster = anyCaster || !none;
        // An empty map is the same whatever the view.
        redraw[c] = held.generation != generation || !same(held.casters, casters[c]) ||
                    (!none && held.cascade.lightViewProjection != cascades[c].lightViewProjection);
        if (!redraw[c]) continue;
        for (const auto& batch : casters[c]) m_Instances.insert(m_Instances.end(), batch.begin(), batch.end());
    }
    if (std::none_of(redraw.begin(), redraw.end(), [](bool r) { return r; })) return anyCaster;
    if (!m_Instances.empty()) UploadInstances();

    m_ShadowMap.BeginCascades();
    m_Depth.Use();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // The winding is set here rather than left from the scene pass before, so a map kept from
    // the first frame is the one every later frame would draw. In the sun's unmirrored view
    // the faces turned to the sun arrive counter-clockwise: with clockwise fronts culled,
    // those are what the maps hold, pushed back by the slope-scaled offset, and the
    // receivers' normal offset keeps lit faces clear of their own depth.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    size_t next = 0;
    for (size_t c = 0; c < cascades.size(); ++c) {
        if (!redraw[c]) continue;
        m_ShadowMap.BeginCascade(static_cast<int>(c));
        glUniformMatrix4fv(m_Depth.Uniform("uLightViewProjection"), 1, GL_FALSE, &cascades[c].lightViewProjection[0][0]);
        for (size_t s = 0; s < casters[c].size(); ++s) {
            const size_t count = casters[c][s].size();
            if (count == 0) continue;
            DrawInstances(static_cast<PrimitiveShape>(s), next, count);
            next += count;
        }
        m_HeldCascades[c] = {generation, cascades[c], casters[c]};
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindVertexArray(0);
    // Maps that hold no caster shadow nothing: the camera is drawn unshadowed, which looks the same.
    return anyCaster;
}

void SceneRenderer::SetShadows(const std::vector<ShadowCascade>& cascades) {
    const int count = static_cast<int>(cascades.size());
    if (count == 0) return;
    // Clip space to texture space, then into the cascade's column of the shared texture. A
    // build with room for more cascades than are drawn looks past the last one's end only
    // where its fade has taken the shadows out: those get no map (a zero matrix) and never
    // end.
    float ends[k_MaxCascades];
    std::fill(std::begin(ends), std::end(ends), std::numeric_limits<float>::max());
    float texels[k_MaxCascades] = {};
    Matrix4 matrices[k_MaxCascades];
    std::fill(std::begin(matrices), std::end(matrices), Matrix4(0.0f));
    for (int c = 0; c < count; ++c) {
        const float width = 1.0f / static_cast<float>(count);
        Matrix4 toTexture = glm::translate(Matrix4(1.0f), Vector3{width * static_cast<float>(c), 0, 0}) *
                            glm::scale(Matrix4(1.0f), Vector3{width, 1, 1}) *
                            glm::translate(Matrix4(1.0f), Vector3{0.5f}) * glm::scale(Matrix4(1.0f), Vector3{0.5f});
        matrices[c] = toTexture * cascades[static_cast<size_t>(c)].lightViewProjection;
        ends[c] = cascades[static_cast<size_t>(c)].farDepth;
        texels[c] = cascades[static_cast<size_t>(c)].texelMetres;
    }
    const int room = LitVariant(count, 1).first;
    glUniformMatrix4fv(m_Lit->Uniform("uShadowMatrix"), room, GL_FALSE, &matrices[0][0][0]);
    glUniform1fv(m_Lit->Uniform("uCascadeEnd"), room, ends);
    glUniform1fv(m_Lit->Uniform("uCascadeTexel"), room, texels);
    // The last cascade's shadows fade out over its last 15 %.
    const float last = ends[count - 1];
    glUniform2f(m_Lit->Uniform("uShadowFade"), 1.0f / 0.15f, 1.0f / (0.15f * last));
    glUniform2f(m_Lit->Uniform("uShadowTexel"), 1.0f / static_cast<float>(m_ShadowMap.Resolution() * count),
                1.0f / static_cast<float>(m_ShadowMap.Resolution()));
    glActiveTexture(GL_TEXTURE0 + k_ShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, m_ShadowMap.Texture());
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::SetFog(const Camera& camera) {
    const Transform& t = camera.GetTransform();
    const Vector3 eye = t.Position(), forward = t.Forward();
    glUniform3f(m_Lit->Uniform("uEye"), eye.x, eye.y, eye.z);
    glUniform3f(m_Lit->Uniform("uViewForward"), forward.x, forward.y, forward.z);
    if (!camera.HasFog()) {
        glUniform2f(m_Lit->Uniform("uFogLine"), 0, 0);
        return;
    }
    const Color& fog = camera.fogColor;
    const float end = camera.EffectiveFarPlane();
    const float start = std::clamp(camera.fogStart, 0.0f, 1.0f) * end;
    const float scale = 1.0f / std::max(end - start, 1e-3f);
    glUniform3f(m_Lit->Uniform("uFogColor"), fog.r, fog.g, fog.b);
    glUniform2f(m_Lit->Uniform("uFogLine"), scale, -start * scale);
}

void SceneRenderer::DrawSky(const Camera& camera, bool gradient) {
    const Matrix4 viewProjection = camera.ViewProjectionMatrix();
    const Matrix4 inverse = glm::inverse(viewProjection);
    const Vector3 eye = camera.GetTransform().Position();
    const Color& ground = camera.groundColor;
    const Vector3 forward = camera.GetTransform().Forward();
    const float fogEnd = camera.EffectiveFarPlane();
    Vector3 travel{0, -1, 0}, color{0};
    if (m_Sun) {
        travel = m_Sun->GetTransform().Forward();
        color = m_Sun->Radiance();
    }
    const auto setColours = [&](ShaderProgram& sky) {
        sky.Use();
        glUniform3f(sky.Uniform("uEye"), eye.x, eye.y, eye.z);
        glUniform3f(sky.Uniform("uHorizon"), camera.fogColor.r, camera.fogColor.g, camera.fogColor.b);
        glUniform3f(sky.Uniform("uZenith"), camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b);
        glUniform4f(sky.Uniform("uGround"), ground.r, ground.g, ground.b, ground.a);
        glUniform3f(sky.Uniform("uAmbient"), m_AmbientTerm.x, m_AmbientTerm.y, m_AmbientTerm.z);
        glUniform3f(sky.Uniform("uViewForward"), forward.x, forward.y, forward.z);
        glUniform2f(sky.Uniform("uFogRange"), std::clamp(camera.fogStart, 0.0f, 1.0f) * fogEnd, fogEnd);
        glUniform3f(sky.Uniform("uSunTravel"), travel.x, travel.y, travel.z);
        glUniform3f(sky.Uniform("uSunColor"), color.x, color.y, color.z);
    };
    setColours(m_SkyGrid);
    glUniformMatrix4fv(m_SkyGrid.Uniform("uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
    // Far along the level view: its height on the window is the horizon's, off the window
    // when the camera looks too steeply up or down to see it.
    Vector3 level{forward.x, 0, forward.z};
    float horizon = forward.y > 0 ? -3.0f : 3.0f;
    if (math::SqrMagnitude(level) > 1e-8f) {
        const Vector4 clip = viewProjection * Vector4(eye + math::Normalized(level) * 1e4f, 1.0f);
        if (clip.w > 0) horizon = std::clamp(clip.y / clip.w, -3.0f, 3.0f);
    }
    glUniform1f(m_SkyGrid.Uniform("uHorizonY"), horizon);
    // The window-covering triangles are wound the other way from the mirrored scene; they
    // lie on the far plane, where the cleared depth lets them through.
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_EmptyVertexArray);
    const int rows = gradient ? shaders::k_SkyGridRows : shaders::k_SkyGridRowsUnder + shaders::k_SkyGridRowsBand;
    glDrawArrays(GL_TRIANGLES, 0, 6 * shaders::k_SkyGridColumns * rows);
    ++m_Stats.drawCalls;
    // The sun's quad is clipped away when the sun is behind the camera.
    if (gradient && math::SqrMagnitude(color) > 0) {
        setColours(m_SunQuad);
        glUniformMatrix4fv(m_SunQuad.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glDisable(GL_BLEND);
        ++m_Stats.drawCalls;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

// Four flat discs, each smaller and laid a little higher than the last, darken towards
// the middle: a soft edge without a texture.
void SceneRenderer::AddBlobShadows(Engine& engine, const Camera& camera, std::vector<Pending>& transparent) {
    constexpr std::array<float, 4> k_Rings{1.0f, 0.8f, 0.6f, 0.4f};
    const Vector3 eye = camera.GetTransform().Position();
    // Found once a frame, whatever the number of cameras.
    if (m_BlobSpotsFrame != m_Frame) {
        m_BlobSpotsFrame = m_Frame;
        m_BlobSpots.clear();
        GraphicsListsOf(engine).blobShadows.ForEach([&](const BlobShadow& blob) {
            if (blob.radius <= 0 || blob.opacity <= 0) return;
            if (std::optional<BlobShadowSpot> spot = FindBlobShadowSpot(blob)) m_BlobSpots.push_back({&blob, *spot});
        });
    }
    for (const auto& [shadow, found] : m_BlobSpots) {
        const BlobShadow& blob = *shadow;
        const BlobShadowSpot* spot = &found;
        const Vector3 centre = spot->centre;
        if (!camera.Sees(Bounds(centre, Vector3{blob.radius * 2, 0.1f, blob.radius * 2}), blob.Owner().layer)) continue;
        const float distance = math::SqrMagnitude(centre - eye);
        for (size_t ring = 0; ring < k_Rings.size(); ++ring) {
            const float diameter = 2 * blob.radius * k_Rings[ring];
            // The cylinder is 2 tall: a scale of 0.001 leaves it 2 mm thick.
            const Matrix4 model = glm::translate(Matrix4(1.0f), centre + Vector3{0, 0.004f * static_cast<float>(ring), 0}) *
                                  glm::scale(Matrix4(1.0f), Vector3{diameter, 0.001f, diameter});
            Instance instance{};
            SetModel(instance.model, model);
            instance.normal[1 * 4 + 1] = 1;
            instance.normal[0] = instance.normal[10] = 1;
            instance.color[3] = spot->opacity / static_cast<float>(k_Rings.size());
            // Nearer rings are drawn after the wider ones beneath them.
            transparent.push_back({instance, PrimitiveShape::Cylinder, distance - 0.001f * static_cast<float>(ring)});
        }
        ++m_Stats.drawn;
    }
}

SceneRenderer::ColoredMesh& SceneRenderer::Upload(const VertexColorMeshRenderer& renderer) {
    ColoredMesh& mesh = m_ColoredMeshes[renderer.GetInstanceId()];
    mesh.lastFrame = m_Frame;
    if (mesh.vao && mesh.version == renderer.Version()) return mesh;
    if (!mesh.vao) {
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vertices);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColoredVertex), Offset(offsetof(ColoredVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ColoredVertex), Offset(offsetof(ColoredVertex, normal)));
        glEnableVertexAttribArray(k_VertexColorAttribute);
        glVertexAttribPointer(k_VertexColorAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(ColoredVertex),
                              Offset(offsetof(ColoredVertex, color)));
    }
    std::vector<ColoredVertex> flat;
    flat.reserve(static_cast<size_t>(renderer.TriangleCount()) * 3);
    for (int t = 0; t < renderer.TriangleCount(); ++t) {
        if (!renderer.IsValidTriangle(t)) continue;
        int index[3];
        Vector3 p[3];
        for (int k = 0; k < 3; ++k) {
            index[k] = renderer.triangles[static_cast<size_t>(t) * 3 + static_cast<size_t>(k)];
            p[k] = renderer.vertices[static_cast<size_t>(index[k])];
        }
        const Vector3 normal = math::Normalized(glm::cross(p[1] - p[0], p[2] - p[0]));
        for (int k = 0; k < 3; ++k) flat.push_back({p[k], normal, renderer.VertexColor(index[k])});
    }
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(flat.size() * sizeof(ColoredVertex)), flat.data(), GL_STATIC_DRAW);
    mesh.vertexCount = static_cast<GLsizei>(flat.size());
    mesh.version = renderer.Version();
    return mesh;
}

// Few and large (ground), so each is its own draw call with its per-object values given as
// constant attributes instead of an instance record.
void SceneRenderer::DrawVertexColorMeshes(Engine& engine, Camera& camera) {
    GraphicsListsOf(engine).vertexColorMeshes.ForEach([&](VertexColorMeshRenderer& renderer) {
        const Matrix4 model = renderer.GetTransform().LocalToWorld();
        // A mesh without triangles counts as culled and is never uploaded.
        if (renderer.TriangleCount() == 0 || !camera.Sees(renderer.LocalBounds().Transformed(model), renderer.Owner().layer)) {
            ++m_Stats.culled;
            return;
        }
        ++m_Stats.drawn;
        const Material* material = renderer.SharedMaterial(0);
        if (!material) material = &Material::Default();
        ColoredMesh& mesh = Upload(renderer);
        glBindVertexArray(mesh.vao);
        // GL uses an attribute's constant value only while its array is disabled.
        for (GLuint a = k_FirstInstanceAttribute; a <= 10; ++a) glDisableVertexAttribArray(a);
        // Constant attributes belong to the context, not to the vertex array, so each mesh has to
        // set all of its own before drawing.
        for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(2 + c, &model[static_cast<int>(c)][0]);
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        for (GLuint c = 0; c < 3; ++c) glVertexAttrib3fv(6 + c, &normal[static_cast<int>(c)][0]);
        glVertexAttrib4f(9, material->color.r, material->color.g, material->color.b, material->color.a);
        glVertexAttrib4f(10, material->emissionColor.r, material->emissionColor.g, material->emissionColor.b, 0);
        glDrawArrays(GL_TRIANGLES, 0, mesh.vertexCount);
        ++m_Stats.drawCalls;
    });
    glBindVertexArray(0);
}

// Frees meshes that no camera has drawn for more than 120 frames, whether their renderer is gone
// or just out of view; a returning one is uploaded again. A mesh last used in frame 100 survives
// frame 220 and goes in frame 221.
void SceneRenderer::ForgetUnusedMeshes() {
    for (auto it = m_ColoredMeshes.begin(); it != m_ColoredMeshes.end();) {
        if (it->second.lastFrame + 120 >= m_Frame) {
            ++it;
            continue;
        }
        glDeleteBuffers(1, &it->second.vertices);
        glDeleteVertexArrays(1, &it->second.vao);
        // erase returns the next entry, so the loop must not advance the iterator itself.
        it = m_ColoredMeshes.erase(it);
    }
}

// Draws count records of the instance buffer starting at record first, all of one shape.
// RenderCamera must have filled the buffer already.
void SceneRenderer::DrawInstances(PrimitiveShape shape, size_t first, size_t count) {
    const ShapeMesh& mesh = m_Meshes[static_cast<size_t>(shape)];
    glBindVertexArray(mesh.vao);
    // glVertexAttribPointer remembers whichever buffer is bound at the time, so this must come
    // before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    // Base-instance drawing needs GL 4.2; pointing the instance attributes at the batch's
    // first record does the same in 3.3 and in ES 3.
    size_t base = first * sizeof(Instance);
    // A record is 36 floats, or 144 bytes. For first = 3 the base is 432, and the second normal
    // column starts at 432 + 64 + 16 = 512.
    const GLsizei stride = sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(Instance, normal) + c * 4 * sizeof(float)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, color)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, emission)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    ++m_Stats.drawCalls;
}

}  // namespace hb::render
