#pragma once
// The inside of NavMeshWorld. Internal to engine/nav.
#include <DetourCrowd.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/detail/NavMeshData.h"
#include "engine/nav/detail/NavPathPlanner.h"

namespace hb {

struct DetourCrowdFree {
    void operator()(dtCrowd* p) const noexcept { dtFreeCrowd(p); }
};

struct NavMeshWorld::Impl final : nav_detail::PlanClient {
    // The settings the mesh was built with (copied out of the scene's component).
    NavMeshConfig settings;
    std::string sceneName;
    bool built = false;
    bool buildFailed = false;
    std::unique_ptr<nav_detail::NavMeshData> data;
    std::unique_ptr<dtNavMeshQuery, nav_detail::DetourFree> query;
    std::unique_ptr<dtCrowd, DetourCrowdFree> crowd;
    nav_detail::NavPathPlanner planner;

    // Agents by crowd index; agents enabled before the build wait in `waiting`.
    std::vector<Ref<PathAgent>> agents;
    std::vector<Ref<PathAgent>> waiting;
    bool crowdFullLogged = false;
    // Numbers every plan request, so a late answer to an older one is told apart.
    uint32_t planCounter = 0;
    // Area masks given a crowd filter, by filter index (Detour's crowd has 16).
    std::vector<NavAreaMask> filterMasks;
    bool filtersFullLogged = false;

    struct ObstacleRequest {
        bool add;
        Ref<NavMeshObstacle> obstacle;  // adds
        uint32_t ref;                   // removes
    };
    std::deque<ObstacleRequest> obstacleRequests;
    std::vector<Ref<NavMeshObstacle>> carving;
    bool obstaclesFullLogged = false;
    bool tilesPending = false;

    // NavMeshWorld.cpp
    bool Build(Scene& scene);
    std::vector<Ref<Component>> DetachForeign(const Scene& scene);
    static void Attach(Component& traveller);
    void Step(float deltaTime);
    [[nodiscard]] const dtQueryFilter& FilterFor(NavAreaMask mask, int* index = nullptr);
    void InitFilter(dtQueryFilter& filter, NavAreaMask mask) const;
    [[nodiscard]] Vector3 QueryExtents() const;

    // NavAgents.cpp
    void Join(PathAgent& agent);
    void Leave(PathAgent& agent);
    void SyncAgent(PathAgent& agent);
    bool SetDestination(PathAgent& agent, Vector3 point);
    void ResetPath(PathAgent& agent);
    void ForgetPath(PathAgent& agent);
    void RequestPlan(PathAgent& agent);
    bool DescribePlan(int index, uint32_t generation, nav_detail::PlanRequest& request) override;
    void DeliverPlan(int index, uint32_t generation, const nav_detail::PlannedPath* path) override;
    void WriteBack(PathAgent& agent, float deltaTime);
    void ReplanAfterRebuild();
    [[nodiscard]] bool EndHeldByNeighbour(const dtCrowdAgent& ag, Vector3 end) const;
    [[nodiscard]] float RemainingDistance(const PathAgent& agent) const;
    [[nodiscard]] bool IsOnMesh(const PathAgent& agent) const;
    [[nodiscard]] bool CrowdPending(const PathAgent& agent) const;
    [[nodiscard]] PathAgent* AgentAt(int index) const;
    void Follow(int index);
    void Halt(int index);

    // NavObstacles.cpp
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    void SubmitObstacleRequests();
    void UpdateTiles(float deltaTime);
};

}  // namespace hb
