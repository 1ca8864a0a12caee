/*
 * Walks one enemy along a chain of nodes. Initialize opens a life, MoveToNode picks a point in the
 * current node's area, and GetNextNode or OnFrame passes the successor to AdvanceTo. When
 * GetNextNode finds no successor, the state becomes PathComplete and destinationReached is raised.
 * These steps share m_CurrentNode, m_Destination and m_State. Remove closes the life, and only the
 * next Initialize lets it run again.
 */
#include "game/battle/agents/Agent.h"

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/nav/PathAgent.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/nodes/Node.h"
#include "game/core/Poolable.h"

namespace hb {

HB_REGISTER(Agent) {
    type.Base<Targetable>();
    type.Field("appliedEffectOffset", &Agent::appliedEffectOffset);
    type.Field("appliedEffectScale", &Agent::appliedEffectScale);
    RegisterEnum<Agent::State>({{"OnCompletePath", Agent::State::OnCompletePath},
                                {"OnPartialPath", Agent::State::OnPartialPath},
                                {"Attacking", Agent::State::Attacking},
                                {"PushingThrough", Agent::State::PushingThrough},
                                {"PathComplete", Agent::State::PathComplete}});
}
HB_REGISTER(WalkingAgent) { type.Base<Agent>(); }

Vector3 Agent::velocity() const {
    const PathAgent* nav = m_NavMeshAgent.Get();
    return nav ? nav->Velocity() : Vector3{0};
}

NavAreaMask Agent::navMeshMask() const {
    const PathAgent* nav = m_NavMeshAgent.Get();
    return nav ? nav->areaMask : k_AllNavAreas;
}

// True only for a partial path; without a path agent, or with any other path status, the way
// counts as open.
bool Agent::isPathBlocked() const {
    const PathAgent* nav = m_NavMeshAgent.Get();
    return nav && nav->PathStatus() == NavPathStatus::PathPartial;
}

bool Agent::isAtDestination() const {
    const PathAgent* nav = m_NavMeshAgent.Get();
    return nav && nav->RemainingDistance() <= nav->stoppingDistance;
}

void Agent::OnCreate() {
    Targetable::OnCreate();
    LazyLoad();
    // Stays off until Initialize turns it on for a life.
    if (PathAgent* nav = m_NavMeshAgent.Get()) nav->SetEnabled(false);
}

void Agent::LazyLoad() {
    if (!m_NavMeshAgent) {
        m_NavMeshAgent = GetComponent<PathAgent>();
        // Read only when the path agent is first found, so a speed that AgentSlower has lowered
        // since is not taken for the original one.
        if (const PathAgent* nav = m_NavMeshAgent.Get()) m_OriginalMovementSpeed = nav->speed;
    }
    if (!m_LevelManager) m_LevelManager = LevelManager::instance();
}

void Agent::SetNode(Node* node) { m_CurrentNode = node; }

void Agent::Initialize() {
    // Remove returns at once while this flag is set, so a reused copy could not be removed again
    // without clearing it.
    m_Removed = false;
    ResetPositionData();
    LazyLoad();
    configuration.SetHealth(configuration.maxHealth);
    // Also replaces a PathComplete left from the last life, which would make AdvanceTo ignore the
    // end of the new path.
    m_State = isPathBlocked() ? State::OnPartialPath : State::OnCompletePath;
    // The first target is where the agent stands; the last life's target is stale.
    m_Destination = GetTransform().Position();
    if (PathAgent* nav = m_NavMeshAgent.Get()) {
        // Undoes the stop and the switching off done by Remove.
        nav->SetEnabled(true);
        nav->SetStopped(false);
    }
    // Paired with the decrement in Remove, which runs once per life.
    if (LevelManager* level = m_LevelManager.Get()) level->IncrementNumberOfEnemies();
}

// Entering a node other than the current target changes nothing, so crossing another volume on the
// way cannot skip part of the route. An empty argument with no current node passes the first test
// and ends at the error.
void Agent::GetNextNode(Node* currentlyEnteredNode) {
    if (m_CurrentNode.Get() != currentlyEnteredNode) return;
    Node* current = m_CurrentNode.Get();
    if (!current) {
        Log::Error("Cannot find current node");
        return;
    }
    AdvanceTo(current->GetNextNode());
}

void Agent::AdvanceTo(Node* successor) {
    if (successor) {
        SetNode(successor);
        MoveToNode();
        return;
    }
    // A second entry into the last node's volume must not reach the base twice.
    if (m_State == State::PathComplete) return;
    PathAgent* nav = m_NavMeshAgent.Get();
    if (nav && nav->IsEnabled()) nav->SetStopped(true);
    HandleDestinationReached();
}

// The state is set before the event is raised, so a listener already sees PathComplete.
void Agent::HandleDestinationReached() {
    m_State = State::PathComplete;
    if (destinationReached.HasSubscribers()) destinationReached.Raise(m_CurrentNode.Get());
}

void Agent::MoveToNode() {
    const Node* node = m_CurrentNode.Get();
    if (!node) return;
    const Vector3 point = node->GetRandomPointInNodeArea();
    // Only x and z come from the random point; the height is the node's own. A point (5, 7, 9) in
    // a node at height 2 gives (5, 2, 9).
    m_Destination = Vector3{point.x, node->GetTransform().Position().y, point.z};
    NavigateTo(m_Destination);
}

// Off the mesh the request is dropped, but MoveToNode has already stored the point in
// m_Destination, and OnFrame sends it again once the path agent is on the mesh without a path.
void Agent::NavigateTo(Vector3 point) {
    LazyLoad();
    PathAgent* nav = m_NavMeshAgent.Get();
    if (nav && nav->IsOnNavMesh()) nav->SetDestination(point);
}

void Agent::OnFrame() {
    // Runs first because it may change the state or switch the path agent, which the test below
    // then reads.
    PathUpdate();
    PathAgent* nav = m_NavMeshAgent.Get();
    Node* current = m_CurrentNode.Get();
    if (!nav || !current || !nav->IsEnabled() || !nav->IsOnNavMesh() || nav->HasPath() || nav->PathPending()) return;
    const Vector3 offset = GetTransform().Position() - m_Destination;
    const float stop = nav->stoppingDistance;
    // Compares squares to spare a root: with a stopping distance of 0.5, an offset of 0.4 gives
    // 0.16 < 0.25 and counts as arrived.
    if (glm::dot(offset, offset) < stop * stop) {
        // Asked once: a rotating selector must not skip a branch.
        if (Node* successor = current->GetNextNode()) {
            AdvanceTo(successor);
            return;
        }
    }
    // Reached when the agent is short of its target or the node has no successor; the end of the
    // path is handled through GetNextNode, not here.
    nav->SetDestination(m_Destination);
}

void Agent::OnCompletePathUpdate() {
    if (isPathBlocked()) m_State = State::OnPartialPath;
}

void Agent::Remove() {
    if (m_Removed) return;
    // Set before the steps below, so a call that comes back in while they run returns at once.
    m_Removed = true;
    Targetable::Remove();
    if (LevelManager* level = m_LevelManager.Get()) level->DecrementNumberOfEnemies();
    if (PathAgent* nav = m_NavMeshAgent.Get()) {
        if (nav->IsEnabled()) nav->SetStopped(true);
        nav->SetEnabled(false);
    }
    // Last, because the steps above still work on this object as a live agent.
    Poolable::TryPool(Owner());
}

// Attacking, PushingThrough and PathComplete need no work from a walker, so they fall to the
// default.
void WalkingAgent::PathUpdate() {
    switch (m_State) {
        case State::OnCompletePath: OnCompletePathUpdate(); break;
        case State::OnPartialPath: OnPartialPathUpdate(); break;
        default: break;
    }
}

void WalkingAgent::OnPartialPathUpdate() {
    if (!isPathBlocked()) m_State = State::OnCompletePath;
}

}  // namespace hb
