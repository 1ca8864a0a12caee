// The crowd side of path agents: joining and leaving, settings, destinations, plans and
// the write-back to Transforms.
#include <DetourCommon.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/nav/detail/NavWorldImpl.h"

namespace hb {
namespace {

// An agent this close to its path's end (or its stopping distance, if larger) has arrived.
constexpr float k_ArrivalTolerance = 0.05f;
constexpr float k_StalledSpeed = 0.05f;  // metres per second
// How far apart two agents that push against each other may still stand.
constexpr float k_TouchSlack = 0.3f;
// A transform moved by more than this since the agent wrote it was moved by someone else.
constexpr float k_MovedTolerance = 1e-3f;
constexpr float k_Zero[3] = {0, 0, 0};

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

dtCrowdAgentParams MakeParams(const PathAgent& agent, int filter) {
    dtCrowdAgentParams p{};
    p.radius = std::max(agent.radius, 0.0f);
    p.height = std::max(agent.height, 0.01f);
    p.maxAcceleration = std::max(agent.acceleration, 0.0f);
    p.maxSpeed = std::max(agent.speed, 0.0f);
    // Neighbours and walls are looked for this far ahead; wider ranges cost more than they
    // steer better at walking speeds, and in a packed herd they fill Detour's 32 candidates
    // with agents too far away to matter, crowding out the nearest.
    p.collisionQueryRange = p.radius * 5.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (agent.avoidanceQuality != NavAvoidance::None) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(agent.avoidanceQuality) - 1);
    }
    p.queryFilterType = static_cast<unsigned char>(filter);
    return p;
}

}  // namespace

PathAgent* NavMeshWorld::Impl::AgentAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= agents.size()) return nullptr;
    return agents[static_cast<size_t>(index)].Get();
}

void NavMeshWorld::Impl::ForgetPath(PathAgent& agent) {
    agent.m_HasDestination = false;
    agent.m_HasPath = false;
    agent.m_Arrived = false;
    agent.m_PlanQueued = false;
    agent.m_PlanWanted = false;
    // Answers to plans asked for before are dropped when they come.
    agent.m_PlanGeneration = ++planCounter;
    agent.m_Status = NavPathStatus::PathInvalid;
}

void NavMeshWorld::Impl::Join(PathAgent& agent) {
    ForgetPath(agent);
    agent.m_Velocity = Vector3{0};
    agent.m_CrowdStopped = false;
    if (!built) {
        if (!buildFailed) waiting.emplace_back(&agent);
        return;
    }
    int filter = 0;
    (void)FilterFor(agent.areaMask, &filter);
    const dtCrowdAgentParams params = MakeParams(agent, filter);
    const Vector3 position = agent.GetTransform().Position();
    const int index = crowd->addAgent(&position.x, &params);
    if (index < 0) {
        if (!crowdFullLogged) {
            crowdFullLogged = true;
            Log::Error("[NAV] The crowd of scene '{}' is full ({} agents): '{}' stays off the mesh", sceneName,
                       settings.maxAgents, agent.Owner().name);
        }
        return;
    }
    agent.m_CrowdIndex = index;
    agent.m_Filter = filter;
    agent.m_CrowdMask = agent.areaMask;
    agent.m_CrowdAvoidance = agent.avoidanceQuality;
    const float pushed[5] = {agent.speed, agent.acceleration, agent.radius, agent.height, 0};
    std::copy(std::begin(pushed), std::end(pushed), agent.m_CrowdParams);
    agent.m_Written = position;
    agent.m_PathEnd = ToVector(crowd->getAgent(index)->npos);
    agents[static_cast<size_t>(index)] = &agent;
}

void NavMeshWorld::Impl::Leave(PathAgent& agent) {
    std::erase_if(waiting, [&](const Ref<PathAgent>& r) { return r.Unchecked() == &agent; });
    if (agent.m_CrowdIndex >= 0 && crowd) {
        crowd->removeAgent(agent.m_CrowdIndex);
        agents[static_cast<size_t>(agent.m_CrowdIndex)] = nullptr;
    }
    agent.m_CrowdIndex = -1;
    ForgetPath(agent);
    agent.m_Velocity = Vector3{0};
}

void NavMeshWorld::Impl::Follow(int index) {
    dtCrowdAgent* ag = crowd->getEditableAgent(index);
    ag->targetRef = ag->corridor.getLastPoly();
    dtVcopy(ag->targetPos, ag->corridor.getTarget());
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
}

// Stopping is an explicit request for zero velocity (the agent brakes), not a reset.
void NavMeshWorld::Impl::Halt(int index) { crowd->requestMoveVelocity(index, k_Zero); }

void NavMeshWorld::Impl::SyncAgent(PathAgent& agent) {
    const int index = agent.m_CrowdIndex;
    // Moved by someone else (placed by a spawner, pushed): start again where it stands.
    if (math::Distance(agent.GetTransform().Position(), agent.m_Written) > k_MovedTolerance) {
        const bool hadDestination = agent.m_HasDestination;
        const Vector3 destination = agent.m_Destination, requested = agent.m_Requested;
        Leave(agent);
        Join(agent);
        if (agent.m_CrowdIndex < 0) return;
        if (hadDestination) {
            agent.m_HasDestination = true;
            agent.m_Destination = destination;
            agent.m_Requested = requested;
            RequestPlan(agent);
        }
        return;
    }
    const float wanted[5] = {agent.speed, agent.acceleration, agent.radius, agent.height, 0};
    const bool maskChanged = agent.areaMask != agent.m_CrowdMask;
    if (maskChanged || agent.avoidanceQuality != agent.m_CrowdAvoidance ||
        !std::equal(std::begin(wanted), std::end(wanted), agent.m_CrowdParams)) {
        int filter = agent.m_Filter;
        if (maskChanged) (void)FilterFor(agent.areaMask, &filter);
        const dtCrowdAgentParams params = MakeParams(agent, filter);
        crowd->updateAgentParameters(index, &params);
        std::copy(std::begin(wanted), std::end(wanted), agent.m_CrowdParams);
        agent.m_Filter = filter;
        agent.m_CrowdMask = agent.areaMask;
        agent.m_CrowdAvoidance = agent.avoidanceQuality;
        if (maskChanged && agent.m_HasDestination) RequestPlan(agent);
    }
    if (agent.m_Stopped != agent.m_CrowdStopped) {
        agent.m_CrowdStopped = agent.m_Stopped;
        // A halted crowd agent keeps only the polygon it stands on, so resuming plans again.
        if (agent.m_Stopped) Halt(index);
        else if (agent.m_HasDestination && !agent.m_Arrived) RequestPlan(agent);
    }
    if (agent.m_PlanWanted) RequestPlan(agent);
}

bool NavMeshWorld::Impl::SetDestination(PathAgent& agent, Vector3 point) {
    if (!IsOnMesh(agent)) return false;
    if (agent.m_HasDestination && point == agent.m_Requested) {
        if (!agent.m_Arrived) return true;
        // Arrived and still there: nothing to do. Pushed away since: walk back.
        const float reach = std::max(agent.stoppingDistance, k_ArrivalTolerance) + agent.radius;
        if (math::Distance(ToVector(crowd->getAgent(agent.m_CrowdIndex)->npos), agent.m_PathEnd) <= reach) return true;
    }
    const dtQueryFilter& filter = FilterFor(agent.areaMask);
    const Vector3 extents = QueryExtents();
    dtPolyRef ref = 0;
    Vector3 nearest{0};
    if (dtStatusFailed(query->findNearestPoly(&point.x, &extents.x, &filter, &ref, &nearest.x)) || !ref) return false;
    agent.m_Requested = point;
    agent.m_Destination = nearest;
    agent.m_HasDestination = true;
    agent.m_Arrived = false;
    RequestPlan(agent);
    return true;
}

void NavMeshWorld::Impl::ResetPath(PathAgent& agent) {
    ForgetPath(agent);
    if (agent.m_CrowdIndex >= 0 && crowd) Halt(agent.m_CrowdIndex);
}

void NavMeshWorld::Impl::RequestPlan(PathAgent& agent) {
    agent.m_PlanGeneration = ++planCounter;
    const bool queued = planner.Enqueue(agent.m_CrowdIndex, agent.m_PlanGeneration);
    agent.m_PlanQueued = queued;
    agent.m_PlanWanted = !queued;
}

bool NavMeshWorld::Impl::DescribePlan(int index, uint32_t generation, nav_detail::PlanRequest& request) {
    PathAgent* agent = AgentAt(index);
    if (!agent || agent->m_PlanGeneration != generation) return false;
    const dtCrowdAgent* ag = crowd->getAgent(index);
    const dtQueryFilter& filter = *crowd->getFilter(agent->m_Filter);
    const Vector3 extents = QueryExtents();
    request.filter = &filter;
    request.startRef = ag->corridor.getFirstPoly();
    request.startPos = ToVector(ag->npos);
    if (!query->isValidPolyRef(request.startRef, &filter))
        query->findNearestPoly(&ag->npos[0], &extents.x, &filter, &request.startRef, &request.startPos.x);
    query->findNearestPoly(&agent->m_Destination.x, &extents.x, &filter, &request.endRef, &request.endPos.x);
    if (request.startRef && request.endRef) return true;
    DeliverPlan(index, generation, nullptr);
    return false;
}

void NavMeshWorld::Impl::DeliverPlan(int index, uint32_t generation, const nav_detail::PlannedPath* path) {
    PathAgent* agent = AgentAt(index);
    if (!agent || agent->m_PlanGeneration != generation) return;
    agent->m_PlanQueued = false;
    if (!path) {
        agent->m_HasPath = false;
        agent->m_Status = NavPathStatus::PathInvalid;
        Halt(index);
        return;
    }
    dtCrowdAgent* ag = crowd->getEditableAgent(index);
    const dtPolyRef* polys = path->polygons.data();
    int count = static_cast<int>(path->polygons.size());
    // The agent may have walked on while the search ran: start the path where it is now.
    const dtPolyRef current = ag->corridor.getFirstPoly();
    if (current != polys[0] && query->isValidPolyRef(current, crowd->getFilter(agent->m_Filter))) {
        int k = 0;
        while (k < count && polys[k] != current) ++k;
        if (k == count) {
            RequestPlan(*agent);
            return;
        }
        polys += k;
        count -= k;
    }
    ag->corridor.setCorridor(&path->end.x, polys, count);
    ag->boundary.reset();
    ag->partial = path->partial;
    if (agent->m_Stopped) Halt(index);
    else Follow(index);
    agent->m_CrowdStopped = agent->m_Stopped;
    agent->m_HasPath = true;
    agent->m_Arrived = false;
    agent->m_Status = path->partial ? NavPathStatus::PathPartial : NavPathStatus::PathComplete;
    agent->m_PathEnd = path->end;
}

void NavMeshWorld::Impl::ReplanAfterRebuild() {
    planner.RestartSearch();
    for (const auto& ref : agents) {
        PathAgent* agent = ref.Get();
        if (!agent || !agent->m_HasDestination) continue;
        bool replan = agent->m_Status == NavPathStatus::PathPartial;
        if (!replan && agent->m_HasPath) {
            const dtCrowdAgent* ag = crowd->getAgent(agent->m_CrowdIndex);
            const dtPolyRef* path = ag->corridor.getPath();
            for (int i = 0; i < ag->corridor.getPathCount() && !replan; ++i) replan = !query->isValidPolyRef(path[i], crowd->getFilter(agent->m_Filter));
        }
        if (replan) RequestPlan(*agent);
    }
}

void NavMeshWorld::Impl::WriteBack(PathAgent& agent, float deltaTime) {
    const int index = agent.m_CrowdIndex;
    const dtCrowdAgent* ag = crowd->getAgent(index);
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
        agent.m_Velocity = Vector3{0};
        return;
    }
    Transform& transform = agent.GetTransform();
    const Vector3 velocity = ToVector(ag->vel);
    agent.m_Velocity = velocity;
    const Vector3 position = ToVector(ag->npos);
    transform.SetPosition(position);
    if (agent.updateRotation && velocity.x * velocity.x + velocity.z * velocity.z > 1e-4f) {
        const float heading = std::atan2(velocity.x, velocity.z) * math::kRad2Deg;
        const Vector3 forward = transform.Forward();
        const float current = std::atan2(forward.x, forward.z) * math::kRad2Deg;
        const float turned = current + std::clamp(math::DeltaAngle(current, heading), -agent.angularSpeed * deltaTime,
                                                  agent.angularSpeed * deltaTime);
        transform.SetRotation(math::Euler(Vector3{0, turned, 0}));
    }
    // Under a parent the position goes through its matrices and comes back rounded.
    agent.m_Written = transform.Parent() ? transform.Position() : position;
    if (!agent.m_HasPath || agent.m_Stopped || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;
    agent.m_PathEnd = ToVector(ag->corridor.getTarget());
    // Detour's avoidance brakes hard in front of walls, so an agent sent to a partial end on
    // a wall creeps towards it for ever: within its radius and all but still counts too.
    const float remaining = RemainingDistance(agent);
    const bool partial = agent.m_Status == NavPathStatus::PathPartial;
    // Agents sent to the same partial end hold each other off it: there its width counts.
    const float stallReach = partial ? 2.0f * agent.radius : agent.radius;
    const bool stalled = remaining <= stallReach && glm::length(velocity) < k_StalledSpeed;
    if (remaining <= std::max(agent.stoppingDistance, k_ArrivalTolerance) || stalled ||
        (partial && EndHeldByNeighbour(*ag, agent.m_PathEnd))) {
        agent.m_HasPath = false;
        agent.m_Arrived = true;
        Halt(index);
    }
}

// Another agent standing on a partial end keeps everyone else off it: touching that agent
// is as near as they get.
bool NavMeshWorld::Impl::EndHeldByNeighbour(const dtCrowdAgent& ag, Vector3 end) const {
    for (int i = 0; i < ag.nneis; ++i) {
        const dtCrowdAgent& other = *crowd->getAgent(ag.neis[i].idx);
        if (math::Distance(ToVector(other.npos), end) <= other.params.radius &&
            math::Distance(ToVector(other.npos), ToVector(ag.npos)) <= other.params.radius + ag.params.radius + k_TouchSlack)
            return true;
    }
    return false;
}

float NavMeshWorld::Impl::RemainingDistance(const PathAgent& agent) const {
    if (!agent.m_HasPath || agent.m_CrowdIndex < 0) return 0;
    const dtCrowdAgent* ag = crowd->getAgent(agent.m_CrowdIndex);
    Vector3 at = ToVector(ag->npos);
    float distance = 0;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vector3 corner = ToVector(&ag->cornerVerts[i * 3]);
        distance += math::Distance(at, corner);
        at = corner;
        if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) return distance;
    }
    return distance + math::Distance(at, agent.m_PathEnd);
}

bool NavMeshWorld::Impl::IsOnMesh(const PathAgent& agent) const {
    return built && agent.m_CrowdIndex >= 0 && crowd->getAgent(agent.m_CrowdIndex)->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshWorld::Impl::CrowdPending(const PathAgent& agent) const {
    if (!built || agent.m_CrowdIndex < 0) return false;
    const unsigned char state = crowd->getAgent(agent.m_CrowdIndex)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace hb
