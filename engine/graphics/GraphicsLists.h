#pragma once
// What the renderer draws and lights with, per engine: the enabled cameras, lights,
// mesh renderers (primitive and vertex-coloured), particle systems, trails and blob shadows, each in order of enabling. Components
// join on enable and leave on disable, so a frame costs what is switched on, not what the
// scenes hold.
#include "engine/base/EnabledList.h"

namespace hb {

class Engine;
class Camera;
class Light;
class AmbientLight;
class MeshRenderer;
class VertexColorMeshRenderer;
class ParticleSystem;
class Trail;
class BlobShadow;

struct GraphicsLists {
    EnabledList<Camera> cameras;
    EnabledList<Light> lights;
    EnabledList<AmbientLight> ambientLights;
    EnabledList<MeshRenderer> meshRenderers;
    EnabledList<VertexColorMeshRenderer> vertexColorMeshes;
    EnabledList<ParticleSystem> particleSystems;
    EnabledList<Trail> trails;
    EnabledList<BlobShadow> blobShadows;
};

[[nodiscard]] GraphicsLists& GraphicsListsOf(Engine& engine);
// The current engine's lists.
[[nodiscard]] GraphicsLists& CurrentGraphicsLists();

}  // namespace hb
