/*
 * Waiting requests pass from a ring queue into a single sliced Detour search, and from there to
 * the client as a corridor of polygons. Update drives this: it pops an entry, has the client
 * describe it, spends the iteration budget on the search and calls Finish when the search ends,
 * which may take several calls. Init has to come first, since it creates both the query and the
 * ring.
 */
#include "engine/nav/detail/NavPathPlanner.h"

#include <DetourNode.h>

#include <algorithm>

namespace hb::nav_detail {

// A second Init drops the queue and the running search. Capacity 0 still gives a ring of one slot,
// so the modulo stays valid.
bool NavPathPlanner::Init(const dtNavMesh& mesh, int maxNodes, size_t capacity) {
    m_Query.reset(dtAllocNavMeshQuery());
    m_Capacity = capacity;
    m_Ring.assign(capacity + 1, Entry{});
    m_Head = m_Count = 0;
    m_Active.reset();
    m_Result.polygons.reserve(k_MaxPathPolygons);
    m_Detour.reserve(k_MaxPathPolygons);
    return m_Query && !dtStatusFailed(m_Query->init(&mesh, maxNodes));
}

bool NavPathPlanner::Enqueue(int agent, uint32_t generation) {
    if (m_Count >= m_Capacity) return false;
    PushBack({agent, generation});
    return true;
}

void NavPathPlanner::PushBack(Entry entry) {
    m_Ring[(m_Head + m_Count) % m_Ring.size()] = entry;
    ++m_Count;
}

void NavPathPlanner::PushFront(Entry entry) {
    // Adding the size before taking one away keeps the unsigned index from wrapping below zero:
    // with 5 slots and head 0, the new head is (0 + 5 - 1) % 5 = 4.
    m_Head = (m_Head + m_Ring.size() - 1) % m_Ring.size();
    m_Ring[m_Head] = entry;
    ++m_Count;
}

NavPathPlanner::Entry NavPathPlanner::PopFront() {
    const Entry entry = m_Ring[m_Head];
    m_Head = (m_Head + 1) % m_Ring.size();
    --m_Count;
    return entry;
}

void NavPathPlanner::RestartSearch() {
    if (!m_Active) return;
    // Just the entry goes back, not the request, so the client is asked again for positions and
    // polygons when the search restarts.
    PushFront(m_Active->entry);
    m_Active.reset();
}

void NavPathPlanner::Update(int iterations, PlanClient& client) {
    while (iterations > 0) {
        if (!m_Active) {
            if (m_Count == 0) return;
            const Entry entry = PopFront();
            PlanRequest request;
            if (!client.DescribePlan(entry.agent, entry.generation, request)) continue;
            const dtStatus started = m_Query->initSlicedFindPath(request.startRef, request.endRef, &request.startPos.x,
                                                                 &request.endPos.x, request.filter);
            if (dtStatusFailed(started)) {
                client.DeliverPlan(entry.agent, entry.generation, nullptr);
                continue;
            }
            m_Active = Active{entry, request};
        }
        int done = 0;
        const dtStatus status = m_Query->updateSlicedFindPath(iterations, &done);
        // A search that is over as soon as it starts reports no iterations, so a round is charged
        // at least one. With a budget of 100, a search that finishes after 30 leaves 70 for the
        // next request.
        iterations -= std::max(done, 1);
        if (dtStatusInProgress(status)) return;
        Finish(client, status);
    }
}

void NavPathPlanner::Finish(PlanClient& client, dtStatus status) {
    const Active active = *m_Active;
    // Cleared before the client is called, so that a RestartSearch made from DeliverPlan cannot
    // queue the finished request again.
    m_Active.reset();
    PlannedPath& result = m_Result;
    result.polygons.resize(k_MaxPathPolygons);
    int count = 0;
    if (!dtStatusFailed(status))
        status = m_Query->finalizeSlicedFindPath(result.polygons.data(), &count, k_MaxPathPolygons) |
                 (status & DT_STATUS_DETAIL_MASK);
    if (dtStatusFailed(status) || count == 0) {
        client.DeliverPlan(active.entry.agent, active.entry.generation, nullptr);
        return;
    }
    result.polygons.resize(static_cast<size_t>(count));
    // Detour clamps an unreachable goal into the last polygon it reached and still calls
    // the search a success; the partial flag, or a path ending elsewhere, tells.
    result.partial = (status & DT_PARTIAL_RESULT) != 0 || result.polygons.back() != active.request.endRef;
    result.end = active.request.endPos;
    if (result.partial) EndNearestToGoal(active.request);
    client.DeliverPlan(active.entry.agent, active.entry.generation, &result);
}

// Detour ends a partial path in the polygon whose node looked closest to the goal, which
// along a wall can be metres from the reachable point nearest to it. Among the polygons
// around the goal that the search reached, take the one with the nearest point, and plan
// to that point if it is not on the path already.
void NavPathPlanner::EndNearestToGoal(const PlanRequest& request) {
    PlannedPath& result = m_Result;
    const Vector3 goal = request.endPos;
    dtPolyRef bestRef = result.polygons.back();
    Vector3 best = goal;
    if (dtStatusFailed(m_Query->closestPointOnPoly(bestRef, &goal.x, &best.x, nullptr))) return;
    const float reach = math::Distance(goal, best);
    // A point nearer than the present end lies within reach of the goal, so this box touches every
    // polygon that could win. For a reach of 3 the half extents are 3, 4 and 3.
    const Vector3 half{reach, reach + 1.0f, reach};
    dtPolyRef candidates[k_MaxPathPolygons];
    int count = 0;
    m_Query->queryPolygons(&goal.x, &half.x, request.filter, candidates, &count, k_MaxPathPolygons);
    float bestDistance = reach;
    for (int i = 0; i < count; ++i) {
        dtNode* nodes[4];
        // A node in the pool means the search touched the polygon. This scan has to come before
        // findPath, which clears that pool.
        if (candidates[i] == bestRef || m_Query->getNodePool()->findNodes(candidates[i], nodes, 4) == 0) continue;
        Vector3 point{0};
        if (dtStatusFailed(m_Query->closestPointOnPoly(candidates[i], &goal.x, &point.x, nullptr))) continue;
        const float distance = math::Distance(goal, point);
        if (distance + 1e-3f < bestDistance) {
            bestDistance = distance;
            bestRef = candidates[i];
            best = point;
        }
    }
    result.end = best;
    if (bestRef == result.polygons.back()) return;
    std::vector<dtPolyRef>& path = m_Detour;
    path.resize(k_MaxPathPolygons);
    int pathCount = 0;
    const dtStatus status = m_Query->findPath(request.startRef, bestRef, &request.startPos.x, &best.x, request.filter,
                                              path.data(), &pathCount, k_MaxPathPolygons);
    // A second path that stops short of the chosen polygon is dropped: the first corridor stays,
    // and the end, already moved above, goes back to that corridor's last polygon.
    if (dtStatusFailed(status) || pathCount == 0 || path[static_cast<size_t>(pathCount - 1)] != bestRef) {
        m_Query->closestPointOnPoly(result.polygons.back(), &goal.x, &result.end.x, nullptr);
        return;
    }
    path.resize(static_cast<size_t>(pathCount));
    result.polygons.swap(path);
}

}  // namespace hb::nav_detail
