// Obstacles: queued requests to the tile cache and the tile rebuilds they cause.
#include <cmath>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/nav/detail/NavWorldImpl.h"

namespace hb {

void NavMeshWorld::Impl::AddObstacle(NavMeshObstacle& obstacle) {
    if (buildFailed) return;
    obstacleRequests.push_back({true, &obstacle, 0});
}

void NavMeshWorld::Impl::RemoveObstacle(NavMeshObstacle& obstacle) {
    // A request not (wholly) sent yet leaves the queue; what was carved is given back.
    std::erase_if(obstacleRequests, [&](const ObstacleRequest& r) { return r.add && r.obstacle.Unchecked() == &obstacle; });
    std::erase_if(carving, [&](const Ref<NavMeshObstacle>& r) { return r.Unchecked() == &obstacle; });
    for (const uint32_t ref : obstacle.m_Refs) obstacleRequests.push_back({false, nullptr, ref});
    obstacle.m_Refs.clear();
}

namespace {

struct Piece {
    Vector3 centre;
    Vector3 half;
    float heading;  // radians about y, +z towards +x, as Detour turns boxes
};

// The cache carves exactly the shape it is given, so the shape grows by the agents'
// radius: the mesh keeps agents' centres that far from walls, and from obstacles too.
// Detour remembers at most eight tiles per obstacle and leaves the rest uncarved, so a
// long box is cut into pieces whose turned footprint stays within two by two tiles. The
// pieces are counted before any is made: a box needing more than `room` (a huge or
// endless size) gets none, where it once made billions.
std::optional<std::vector<Piece>> Pieces(const NavMeshObstacle& obstacle, float agentRadius, float tileWidth, int room) {
    const Transform& t = obstacle.GetTransform();
    const Vector3 centre = t.TransformPoint(obstacle.center);
    const Vector3 size = glm::abs(obstacle.size * t.LossyScale()) + Vector3{2 * agentRadius, 0, 2 * agentRadius};
    const Vector3 forward = t.Forward();
    const float heading = std::atan2(forward.x, forward.z);
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(size.z) || !std::isfinite(centre.x) ||
        !std::isfinite(centre.y) || !std::isfinite(centre.z))
        return std::nullopt;
    if (obstacle.shape == NavObstacleShape::Cylinder) return std::vector<Piece>{{centre, size * 0.5f, heading}};
    const double longest = static_cast<double>(tileWidth) * 0.66;
    const double across = std::max(1.0, std::ceil(size.x / longest)), along = std::max(1.0, std::ceil(size.z / longest));
    if (across * along > room) return std::nullopt;
    const int nx = static_cast<int>(across), nz = static_cast<int>(along);
    const Vector3 right{std::cos(heading), 0, -std::sin(heading)}, ahead{std::sin(heading), 0, std::cos(heading)};
    const Vector3 piece{size.x / static_cast<float>(nx), size.y, size.z / static_cast<float>(nz)};
    std::vector<Piece> pieces;
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            const float x = (static_cast<float>(i) + 0.5f) * piece.x - size.x * 0.5f;
            const float z = (static_cast<float>(k) + 0.5f) * piece.z - size.z * 0.5f;
            pieces.push_back({centre + right * x + ahead * z, piece * 0.5f, heading});
        }
    return pieces;
}

dtStatus AddPiece(dtTileCache& cache, NavObstacleShape shape, const Piece& p, dtObstacleRef& ref) {
    if (shape == NavObstacleShape::Cylinder) {
        const Vector3 base = p.centre - Vector3{0, p.half.y, 0};
        return cache.addObstacle(&base.x, std::max(p.half.x, p.half.z), p.half.y * 2, &ref);
    }
    return cache.addBoxObstacle(&p.centre.x, &p.half.x, p.heading, &ref);
}

}  // namespace

// Detour refuses requests while its own queue is full: what it refuses waits here, in
// order, for the next frame (an obstacle of several pieces goes on where it stopped).
void NavMeshWorld::Impl::SubmitObstacleRequests() {
    dtTileCache& cache = *data->cache;
    const float tileWidth = static_cast<float>(settings.tileSize) * settings.cellSize;
    while (!obstacleRequests.empty()) {
        ObstacleRequest& request = obstacleRequests.front();
        if (!request.add) {
            const dtStatus status = cache.removeObstacle(request.ref);
            if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) return;
            if (dtStatusSucceed(status)) tilesPending = true;
            obstacleRequests.pop_front();
            continue;
        }
        NavMeshObstacle* obstacle = request.obstacle.Get();
        if (!obstacle) {
            obstacleRequests.pop_front();
            continue;
        }
        const auto cut = Pieces(*obstacle, settings.agentRadius, tileWidth, settings.maxObstacles);
        if (!cut) {
            Log::Error("[NAV] Scene '{}': '{}' is larger than the {} obstacle pieces the scene has room for: it does "
                       "not carve the mesh",
                       sceneName, obstacle->Owner().name, settings.maxObstacles);
            obstacleRequests.pop_front();
            continue;
        }
        const std::vector<Piece>& pieces = *cut;
        for (size_t i = obstacle->m_Refs.size(); i < pieces.size(); ++i) {
            dtObstacleRef ref = 0;
            const dtStatus status = AddPiece(cache, obstacle->shape, pieces[i], ref);
            if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) return;
            if (dtStatusFailed(status)) {
                if (!obstaclesFullLogged) {
                    obstaclesFullLogged = true;
                    Log::Error("[NAV] Scene '{}' has room for {} obstacle pieces: '{}' does not carve the mesh fully",
                               sceneName, settings.maxObstacles, obstacle->Owner().name);
                }
                break;
            }
            obstacle->m_Refs.push_back(ref);
            tilesPending = true;
        }
        if (!obstacle->m_Refs.empty()) carving.emplace_back(obstacle);
        obstacleRequests.pop_front();
    }
}

void NavMeshWorld::Impl::UpdateTiles(float deltaTime) {
    if (!tilesPending) return;
    bool upToDate = false;
    for (int i = 0; i < settings.maxTileRebuildsPerFrame && !upToDate; ++i)
        data->cache->update(deltaTime, data->mesh.get(), &upToDate);
    tilesPending = !upToDate;
    ReplanAfterRebuild();
}

}  // namespace hb
