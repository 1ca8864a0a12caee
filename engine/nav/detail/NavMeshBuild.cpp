/*
 * Turns a scene's triangles into a tiled Detour navigation mesh that can be rebuilt tile by tile.
 * Control runs one way: triangles too steep to walk are demoted to blockers, the bounds are cut
 * into a grid of tiles, the tile cache and mesh are set up on that grid, each tile is rasterised
 * into layers held by the cache, and the mesh tiles are built from those layers. The grid carries
 * the Recast configuration shared by these steps. A step that fails writes its reason to `error`
 * and the build returns null, dropping whatever was made so far.
 */
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/detail/NavMeshData.h"

namespace hb::nav_detail {
namespace {

// Recast splits a tile into layers where walkable floors lie above one another; four
// covers a bridge over a road over a cellar.
constexpr int k_LayersPerTile = 4;
// Detour's polygon references give tiles at most 14 of their 22 bits (see InitDetour),
// so a mesh holds 2^14 tile layers. A grid beyond that would be rasterised tile by tile
// before failing, which is what made a tiny cell size build for half a minute.
constexpr int k_MaxTiles = (1 << 14) / k_LayersPerTile;
// A count of cells that Recast takes as an int and Detour's layers as a byte.
constexpr double k_MaxCells = 255;

struct RecastFree {
    void operator()(rcHeightfield* p) const noexcept { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const noexcept { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const noexcept { rcFreeHeightfieldLayerSet(p); }
};

// Values of 1 or less give 1; 400 gives 512.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Rounds down, so it is exact just for powers of two, which is what InitDetour passes. Values
// below 2 give 0.
int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

// `cfg` is a template for every tile: its own bmin and bmax stay zero here, and BuildTileLayers
// fills them in on a copy. The bounds below cover the whole mesh, without the tiles' borders.
struct Grid {
    rcConfig cfg{};
    float bmin[3]{};
    float bmax[3]{};
    int tilesX = 0;
    int tilesZ = 0;
};

// `metres / cell` rounded as Recast wants it, refused when it is no count an int can
// hold; the settings' ranges keep every authored value far inside.
bool CellsOf(float metres, float cell, double (*round)(double), int& out, const char* what, std::string& error) {
    const double cells = round(static_cast<double>(metres) / static_cast<double>(cell));
    // Checked before the cast, since turning a NaN or an out-of-range double into an int is
    // undefined. Zero cells are accepted.
    if (!std::isfinite(cells) || cells < 0 || cells > k_MaxCells) {
        error = std::string(what) + " spans " + FormatDouble(cells) + " cells, more than the " +
                FormatDouble(k_MaxCells) + " a tile can hold";
        return false;
    }
    out = static_cast<int>(cells);
    return true;
}

// Needs at least one corner, because the bounds start from the first one; BuildNavMesh has turned
// empty geometry away by then. Blocking triangles widen the bounds too.
bool MakeGrid(const NavMeshConfig& s, const NavGeometry& g, Grid& grid, std::string& error) {
    Vector3 lo = g.corners.front(), hi = g.corners.front();
    for (const Vector3& c : g.corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // Headroom above the highest floor, so that obstacles standing on it reach into the tiles.
    hi.y += s.agentHeight;
    for (int i = 0; i < 3; ++i) {
        grid.bmin[i] = lo[i];
        grid.bmax[i] = hi[i];
    }
    rcConfig& cfg = grid.cfg;
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the cell counts never flatter the
    // agent: a radius of 0.5 m in cells of 0.2 m is 2.5, taken as 3. The 12 m edge must fit in 255
    // cells as well, so a cell size under about 0.047 m is refused at the last check.
    if (!CellsOf(s.agentHeight, s.cellHeight, std::ceil, cfg.walkableHeight, "agentHeight", error) ||
        !CellsOf(s.agentMaxClimb, s.cellHeight, std::floor, cfg.walkableClimb, "agentMaxClimb", error) ||
        !CellsOf(s.agentRadius, s.cellSize, std::ceil, cfg.walkableRadius, "agentRadius", error) ||
        !CellsOf(12.0f, s.cellSize, std::floor, cfg.maxEdgeLen, "the longest polygon edge", error))
        return false;
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // The margin lets erosion by the agent's radius see geometry just outside the tile. A radius
    // of 3 cells gives a border of 6, so a tile of 48 cells is rasterised as 60 by 60.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    // Counted in doubles first: a far-flung geometry would overflow Recast's int grid.
    const double tileWidth = static_cast<double>(cfg.tileSize) * static_cast<double>(cfg.cs);
    const double tilesX = std::ceil((static_cast<double>(hi.x) - lo.x) / tileWidth);
    const double tilesZ = std::ceil((static_cast<double>(hi.z) - lo.z) / tileWidth);
    // An extent of zero counts as one tile, so that it cannot hide an oversized count along the
    // other axis. The limit works out at 16384 / 4 = 4096 tiles.
    if (!std::isfinite(tilesX) || !std::isfinite(tilesZ) || std::max(tilesX, 1.0) * std::max(tilesZ, 1.0) > k_MaxTiles) {
        error = "the walkable geometry spans " + FormatDouble(tilesX) + " by " + FormatDouble(tilesZ) + " tiles (" +
                std::to_string(cfg.tileSize) + " cells of " + FormatFloat(cfg.cs) + " m), more than the " +
                std::to_string(k_MaxTiles) + " a mesh holds: raise cellSize or tileSize";
        return false;
    }
    int gw = 0, gh = 0;
    rcCalcGridSize(grid.bmin, grid.bmax, cfg.cs, &gw, &gh);
    // Integer division rounded up: 100 cells in tiles of 48 give 147 / 48 = 3 tiles, the last one
    // partly empty.
    grid.tilesX = (gw + cfg.tileSize - 1) / cfg.tileSize;
    grid.tilesZ = (gh + cfg.tileSize - 1) / cfg.tileSize;
    return true;
}

// Rasterises the geometry into the tile's heightfield and adds its layers to the cache.
bool BuildTileLayers(rcContext& ctx, const Grid& grid, const NavGeometry& g, int tx, int tz, NavMeshData& data,
                     std::string& error) {
    rcConfig cfg = grid.cfg;
    const float tcs = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // Neighbouring tiles overlap by two borders. The layer builder is given the same border size
    // and leaves that margin out of the layers. Height is not split: each tile spans the mesh's
    // full vertical range.
    cfg.bmin[0] = grid.bmin[0] + static_cast<float>(tx) * tcs - border;
    cfg.bmin[1] = grid.bmin[1];
    cfg.bmin[2] = grid.bmin[2] + static_cast<float>(tz) * tcs - border;
    cfg.bmax[0] = grid.bmin[0] + static_cast<float>(tx + 1) * tcs + border;
    cfg.bmax[1] = grid.bmax[1];
    cfg.bmax[2] = grid.bmin[2] + static_cast<float>(tz + 1) * tcs + border;

    std::unique_ptr<rcHeightfield, RecastFree> solid(rcAllocHeightfield());
    std::unique_ptr<rcCompactHeightfield, RecastFree> compact(rcAllocCompactHeightfield());
    std::unique_ptr<rcHeightfieldLayerSet, RecastFree> layers(rcAllocHeightfieldLayerSet());
    if (!solid || !compact || !layers ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for a heightfield";
        return false;
    }
    // The corners are handed to Recast as a flat float array, which holds just while a Vector3 has
    // no padding.
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    // Triangles share no corners, so the index list simply counts up. The whole geometry goes to
    // every tile, and Recast clips it to the tile's bounds.
    std::vector<int> indices(g.corners.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    if (!rcRasterizeTriangles(&ctx, &g.corners.front().x, static_cast<int>(g.corners.size()), indices.data(),
                              g.areas.data(), static_cast<int>(g.TriangleCount()), *solid, cfg.walkableClimb)) {
        error = "the geometry could not be rasterised";
        return false;
    }
    // This filter can make a blocked span walkable when it lies within climbing height of a
    // walkable one below. It runs first so that the next two, which only take walkability away,
    // have the last word on ledges and low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    // Erosion pulls the walkable area back from walls and edges by the agent's radius, so a path
    // can treat the agent as a point. It must come before the layers, which copy the areas as they
    // then stand.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) ||
        !rcBuildHeightfieldLayers(&ctx, *compact, cfg.borderSize, cfg.walkableHeight, *layers)) {
        error = "Recast could not build the tile's layers";
        return false;
    }
    // The cap matches the room InitDetour reserves in the cache per grid position; layers beyond
    // it are not stored.
    for (int i = 0; i < std::min(layers->nlayers, k_LayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // Detour numbers tiles on a flat grid, so its y is the world's z.
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* tile = nullptr;
        int tileSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&data.hooks.compressor, &header, layer.heights, layer.areas,
                                                 layer.cons, &tile, &tileSize)) ||
            dtStatusFailed(data.cache->addTile(tile, tileSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            // The cache takes ownership of the buffer only when addTile succeeds, so after a
            // failure it is still ours to free. It is null if the layer was never built, which
            // dtFree accepts.
            dtFree(tile);
            error = "the tile cache refused a tile";
            return false;
        }
    }
    return true;
}

// Cache and mesh must agree on origin and tile size, or tile (tx, tz) would mean different places
// in the two. The cache keeps pointers to the hooks in `data`, so that object must not move
// afterwards.
bool InitDetour(const NavMeshConfig& s, const Grid& grid, NavMeshData& data, std::string& error) {
    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, grid.bmin);
    tcp.cs = grid.cfg.cs;
    tcp.ch = grid.cfg.ch;
    tcp.width = grid.cfg.tileSize;
    tcp.height = grid.cfg.tileSize;
    // These three are in metres, unlike the cell counts of the same names in `cfg`.
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentMaxClimb;
    tcp.maxSimplificationError = grid.cfg.maxSimplificationError;
    tcp.maxTiles = grid.tilesX * grid.tilesZ * k_LayersPerTile;
    tcp.maxObstacles = s.maxObstacles;
    data.cache.reset(dtAllocTileCache());
    if (!data.cache ||
        dtStatusFailed(data.cache->init(&tcp, &data.hooks.allocator, &data.hooks.compressor, &data.hooks.process))) {
        error = "could not initialise the tile cache";
        return false;
    }
    // Detour's 32-bit polygon references share 22 bits between tile and polygon indices.
    const int tileBits = std::min(Log2(NextPowerOfTwo(tcp.maxTiles)), 14);
    // A grid of 10 by 10 tiles needs 400 layers, rounded up to 512: 9 bits for tiles, leaving 13
    // for 8192 polygons per tile. At the full 14 bits, 256 polygons per tile remain.
    const int polyBits = 22 - tileBits;
    dtNavMeshParams np{};
    dtVcopy(np.orig, grid.bmin);
    np.tileWidth = static_cast<float>(grid.cfg.tileSize) * grid.cfg.cs;
    np.tileHeight = np.tileWidth;
    np.maxTiles = 1 << tileBits;
    np.maxPolys = 1 << polyBits;
    data.mesh.reset(dtAllocNavMesh());
    if (!data.mesh || dtStatusFailed(data.mesh->init(&np))) {
        error = "could not initialise the navigation mesh";
        return false;
    }
    return true;
}

int CountPolygons(const dtNavMesh& mesh) {
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Slots without a header are free and hold no polygons.
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

// Flat enough triangles keep their area; the rest only block.
NavGeometry MarkSlopes(const NavMeshConfig& s, const NavGeometry& g) {
    NavGeometry out = g;
    const float minUp = std::cos(s.agentMaxSlope * math::kDeg2Rad);
    for (size_t t = 0; t < g.TriangleCount(); ++t) {
        const Vector3 a = g.corners[t * 3], b = g.corners[t * 3 + 1], c = g.corners[t * 3 + 2];
        const Vector3 n = glm::cross(b - a, c - a);
        const float length = glm::length(n);
        // Zero-area triangles are caught first, which avoids dividing by zero. The sign of n.y
        // depends on the winding, so faces that point down fail as well. With a 45 degree limit,
        // n.y / length must exceed about 0.707.
        if (length <= 0 || n.y / length <= minUp) out.areas[t] = RC_NULL_AREA;
    }
    return out;
}

}  // namespace

std::unique_ptr<NavMeshData> BuildNavMesh(const NavMeshConfig& settings, const NavGeometry& geometry,
                                          std::string& error) {
    if (NavSettingProblem problem = settings.Problem(); !problem.field.empty()) {
        error = problem.message;
        return nullptr;
    }
    const NavGeometry marked = geometry.TriangleCount() ? MarkSlopes(settings, geometry) : geometry;
    // Also true for an empty list, which is what guards MakeGrid's use of the first corner.
    if (std::none_of(marked.areas.begin(), marked.areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; })) {
        error = "no walkable geometry";
        return nullptr;
    }
    Grid grid;
    if (!MakeGrid(settings, marked, grid, error)) return nullptr;
    auto data = std::make_unique<NavMeshData>();
    if (!InitDetour(settings, grid, *data, error)) return nullptr;
    rcContext ctx(false);
    for (int tz = 0; tz < grid.tilesZ; ++tz)
        for (int tx = 0; tx < grid.tilesX; ++tx)
            if (!BuildTileLayers(ctx, grid, marked, tx, tz, *data, error)) return nullptr;
    // Builds from whatever layers the cache holds at each position, so the pass above must have
    // stored them. A position without layers succeeds and adds nothing.
    for (int tz = 0; tz < grid.tilesZ; ++tz)
        for (int tx = 0; tx < grid.tilesX; ++tx)
            if (dtStatusFailed(data->cache->buildNavMeshTilesAt(tx, tz, data->mesh.get()))) {
                error = "Detour could not build a tile";
                return nullptr;
            }
    data->cache->update(0, data->mesh.get());
    data->tilesX = grid.tilesX;
    data->tilesZ = grid.tilesZ;
    data->polygonCount = CountPolygons(*data->mesh);
    // Walkable triangles can still leave nothing: a plank 4 cells wide vanishes when a radius of 3
    // cells is eroded from both sides.
    if (data->polygonCount == 0) {
        error = "no walkable surface is left after the agent's radius, height and climb";
        return nullptr;
    }
    return data;
}

}  // namespace hb::nav_detail
