#pragma once
// Plans agents' paths with a sliced A* search, one request at a time, first come first
// served, within a budget of search iterations per frame. Its own queue (rather than the
// crowd's, whose length and budget are fixed inside Detour) lets a scene's content size
// both. Internal to engine/nav.
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/nav/detail/NavMeshData.h"

namespace hb::nav_detail {

// Detour's crowd corridors hold at most this many polygons.
inline constexpr int k_MaxPathPolygons = 256;

struct PlanRequest {
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    Vector3 startPos{0};
    Vector3 endPos{0};
    const dtQueryFilter* filter = nullptr;
};

struct PlannedPath {
    std::vector<dtPolyRef> polygons;
    Vector3 end{0};
    // Detour's partial flag: the goal cannot be reached and the path ends short of it.
    bool partial = false;
};

// Who the planner works for: it describes a queued request when its turn comes (false
// drops a request that is no longer wanted) and receives the result.
class PlanClient {
public:
    virtual ~PlanClient() = default;
    virtual bool DescribePlan(int agent, uint32_t generation, PlanRequest& request) = 0;
    virtual void DeliverPlan(int agent, uint32_t generation, const PlannedPath* path) = 0;
};

class NavPathPlanner {
public:
    bool Init(const dtNavMesh& mesh, int maxNodes, size_t capacity);
    // False when the queue is full; the caller asks again later.
    bool Enqueue(int agent, uint32_t generation);
    // The tiles changed under the running search: it starts again from the front.
    void RestartSearch();
    void Update(int iterations, PlanClient& client);
    [[nodiscard]] size_t Waiting() const noexcept { return m_Count + (m_Active ? 1 : 0); }

private:
    struct Entry {
        int agent;
        uint32_t generation;
    };
    struct Active {
        Entry entry;
        PlanRequest request;
    };
    void Finish(PlanClient& client, dtStatus status);
    void EndNearestToGoal(const PlanRequest& request);
    void PushBack(Entry entry);
    void PushFront(Entry entry);
    Entry PopFront();

    std::unique_ptr<dtNavMeshQuery, DetourFree> m_Query;
    // The waiting requests: a ring with room for one more than the capacity (a restarted
    // search goes back to the front), so queueing never allocates once set up.
    std::vector<Entry> m_Ring;
    size_t m_Head = 0;
    size_t m_Count = 0;
    std::optional<Active> m_Active;
    size_t m_Capacity = 0;
    PlannedPath m_Result;
    // The second search of a partial path; swapped with the result's polygons, so both keep
    // their room for a whole corridor and a warm frame plans without allocating.
    std::vector<dtPolyRef> m_Detour;
};

}  // namespace hb::nav_detail
