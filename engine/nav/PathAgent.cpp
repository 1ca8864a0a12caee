/*
 * Ties an agent to its scene's navigation while it is enabled and passes path calls on to that
 * navigation's internals. OnEnable sets m_World and OnDisable clears it; while it is null,
 * requests do nothing and queries answer false or 0. PathPending also reads the agent's own
 * planning flags.
 */
#include "engine/nav/PathAgent.h"

#include "engine/content/TypeRegistry.h"
#include "engine/nav/detail/NavWorldImpl.h"

namespace hb {

HB_REGISTER(PathAgent) {
    RegisterEnum<NavAvoidance>({{"None", NavAvoidance::None},
                                {"Low", NavAvoidance::Low},
                                {"Medium", NavAvoidance::Medium},
                                {"Good", NavAvoidance::Good},
                                {"High", NavAvoidance::High}});
    type.Base<Component>();
    type.Field("speed", &PathAgent::speed);
    type.Field("acceleration", &PathAgent::acceleration);
    type.Field("angularSpeed", &PathAgent::angularSpeed);
    type.Field("radius", &PathAgent::radius);
    type.Field("height", &PathAgent::height);
    type.Field("stoppingDistance", &PathAgent::stoppingDistance);
    type.Field("avoidanceQuality", &PathAgent::avoidanceQuality);
    type.Field("areaMask", &PathAgent::areaMask);
    type.Field("updateRotation", &PathAgent::updateRotation);
}

void PathAgent::OnEnable() {
    m_World = &NavMeshWorld::For(Owner());
    m_World->Add(*this);
}

void PathAgent::OnDisable() {
    // The agent is removed while m_World still points at the navigation it joined; clearing the
    // pointer first would leave it registered there.
    if (m_World) m_World->Remove(*this);
    m_World = nullptr;
}

bool PathAgent::SetDestination(Vector3 point) { return m_World && m_World->Internals().SetDestination(*this, point); }

void PathAgent::ResetPath() {
    if (m_World) m_World->Internals().ResetPath(*this);
}

// The two flags cover planning still to be done; CrowdPending covers what the crowd has yet to
// settle.
bool PathAgent::PathPending() const {
    return m_PlanQueued || m_PlanWanted || (m_World && m_World->Internals().CrowdPending(*this));
}

float PathAgent::RemainingDistance() const { return m_World ? m_World->Internals().RemainingDistance(*this) : 0.0f; }

bool PathAgent::IsOnNavMesh() const { return m_World && m_World->Internals().IsOnMesh(*this); }

}  // namespace hb
