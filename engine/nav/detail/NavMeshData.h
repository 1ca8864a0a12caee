#pragma once
// The Detour objects behind one scene's navigation mesh, and the Recast build that fills
// them. Internal to engine/nav: only its .cpp files include Detour.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/nav/detail/TileCacheSupport.h"

namespace hb {
struct NavMeshConfig;
class NavMeshSettings;
class Scene;
}

namespace hb::nav_detail {

struct DetourFree {
    void operator()(dtNavMesh* p) const noexcept { dtFreeNavMesh(p); }
    void operator()(dtTileCache* p) const noexcept { dtFreeTileCache(p); }
    void operator()(dtNavMeshQuery* p) const noexcept { dtFreeNavMeshQuery(p); }
};

// Walkable geometry: three world-space corners per triangle, one area id per triangle
// (the rasteriser's id: area + 1, or 0 for geometry that only blocks).
struct NavGeometry {
    std::vector<Vector3> corners;
    std::vector<unsigned char> areas;
    [[nodiscard]] size_t TriangleCount() const noexcept { return areas.size(); }
};

// Declared before the mesh and cache, which hold pointers into it.
struct TileCacheHooks {
    PassThroughCompressor compressor;
    GrowingLinearAllocator allocator{32u << 20};
    AreaFlagsProcess process;
};

struct NavMeshData {
    TileCacheHooks hooks;
    std::unique_ptr<dtNavMesh, DetourFree> mesh;
    std::unique_ptr<dtTileCache, DetourFree> cache;
    int tilesX = 0;
    int tilesZ = 0;
    int polygonCount = 0;
};

// Whether loading `scene` builds it a mesh: it has walkable geometry, settings or agents.
[[nodiscard]] bool UsesNavigation(const Scene& scene);
// The walkable geometry of a scene's enabled NavMeshSource components.
[[nodiscard]] NavGeometry CollectGeometry(const Scene& scene);
// The settings a scene's mesh is built with: its first NavMeshSettings; none, the defaults.
[[nodiscard]] const NavMeshSettings* SettingsOf(const Scene& scene);

// Builds every tile of the mesh from `geometry`. Null, with the reason in `error`, when
// there is nothing to walk on or a Detour call fails.
[[nodiscard]] std::unique_ptr<NavMeshData> BuildNavMesh(const NavMeshConfig& settings, const NavGeometry& geometry,
                                                        std::string& error);

}  // namespace hb::nav_detail
