// Obstacles: queued requests to the tile cache and the tile rebuilds they cause.
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/nav/detail/NavWorldImpl.h"

namespace hb {

void NavMeshWorld::Impl::AddObstacle(NavMeshObstacle& obstacle) {
    if (buildFailed) return;
    obstacleRequests.push_back({true, &obstacle, 0});
}

void NavMeshWorld::Impl::RemoveObstacle(NavMeshObstacle& obstacle) {
    if (obstacle.m_Ref != 0) {
        std::erase_if(carving, [&](const Ref<NavMeshObstacle>& r) { return r.Unchecked() == &obstacle; });
        obstacleRequests.push_back({false, nullptr, obstacle.m_Ref});
        obstacle.m_Ref = 0;
        return;
    }
    // Not carved yet: its request has not gone out, so it simply leaves the queue.
    std::erase_if(obstacleRequests, [&](const ObstacleRequest& r) { return r.add && r.obstacle.Unchecked() == &obstacle; });
}

namespace {

// The cache carves exactly the shape it is given, so the shape grows by the agents'
// radius: the mesh keeps agents' centres that far from walls, and from obstacles too.
dtStatus AddToCache(dtTileCache& cache, const NavMeshObstacle& obstacle, float agentRadius, dtObstacleRef& ref) {
    const Transform& t = obstacle.GetTransform();
    const Vector3 centre = t.TransformPoint(obstacle.center);
    const Vector3 size = glm::abs(obstacle.size * t.LossyScale()) + Vector3{2 * agentRadius, 0, 2 * agentRadius};
    if (obstacle.shape == NavObstacleShape::Cylinder) {
        const Vector3 base = centre - Vector3{0, size.y * 0.5f, 0};
        return cache.addObstacle(&base.x, std::max(size.x, size.z) * 0.5f, size.y, &ref);
    }
    // Detour turns boxes about y only, by the same angle and sense as the Transform's
    // heading (+z towards +x).
    const Vector3 forward = t.Forward();
    const float heading = std::atan2(forward.x, forward.z);
    const Vector3 half = size * 0.5f;
    return cache.addBoxObstacle(&centre.x, &half.x, heading, &ref);
}

}  // namespace

// Detour refuses requests while its own queue is full: what it refuses waits here, in
// order, for the next frame.
void NavMeshWorld::Impl::SubmitObstacleRequests() {
    dtTileCache& cache = *data->cache;
    while (!obstacleRequests.empty()) {
        ObstacleRequest& request = obstacleRequests.front();
        dtStatus status = DT_SUCCESS;
        if (request.add) {
            NavMeshObstacle* obstacle = request.obstacle.Get();
            if (!obstacle) {
                obstacleRequests.pop_front();
                continue;
            }
            dtObstacleRef ref = 0;
            status = AddToCache(cache, *obstacle, settings.agentRadius, ref);
            if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) break;
            if (dtStatusFailed(status)) {
                if (!obstaclesFullLogged) {
                    obstaclesFullLogged = true;
                    Log::Error("[NAV] Scene '{}' has room for {} obstacles: '{}' does not carve the mesh", sceneName,
                               settings.maxObstacles, obstacle->Owner().name);
                }
            } else {
                obstacle->m_Ref = ref;
                carving.emplace_back(obstacle);
            }
        } else {
            status = cache.removeObstacle(request.ref);
            if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) break;
        }
        if (dtStatusSucceed(status)) tilesPending = true;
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
