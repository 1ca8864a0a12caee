#include "game/battle/agents/FlyingAgent.h"

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/PathAgent.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(FlyingAgent) { type.Base<Agent>(); }

namespace {
// The probe is a sphere of this radius half a metre below the agent: it finds mesh from
// just above the agent's feet to a metre and a half under them.
constexpr float k_ProbeRadius = 1.0f;
constexpr float k_ProbeDrop = 0.5f;
}  // namespace

void FlyingAgent::PathUpdate() {
    switch (m_State) {
        case State::OnCompletePath: OnCompletePathUpdate(); break;
        case State::OnPartialPath: OnPartialPathUpdate(); break;
        case State::PushingThrough: PushingThrough(); break;
        default: break;
    }
}

void FlyingAgent::OnPartialPathUpdate() {
    if (!isPathBlocked()) {
        m_State = State::OnCompletePath;
        return;
    }
    if (!isAtDestination()) return;
    if (PathAgent* nav = m_NavMeshAgent.Get()) nav->SetEnabled(false);
    m_CurrentWaitTime = m_WaitTime;
    m_State = State::PushingThrough;
}

void FlyingAgent::PushingThrough() {
    const float delta = Time::DeltaTime();
    m_CurrentWaitTime -= delta;
    Transform& transform = GetTransform();
    const Vector3 toTarget = m_Destination - transform.Position();
    if (glm::dot(toTarget, toTarget) > 1e-8f) transform.LookAt(m_Destination, math::kUp);
    PathAgent* nav = m_NavMeshAgent.Get();
    const float speed = nav ? nav->speed : m_OriginalMovementSpeed;
    transform.SetPosition(transform.Position() + transform.Forward() * (speed * delta));
    if (m_CurrentWaitTime > 0) return;
    if (!ProbeForMesh()) {
        m_CurrentWaitTime = m_WaitTime;
        return;
    }
    if (nav) nav->SetEnabled(true);
    NavigateTo(m_Destination);
    m_State = isPathBlocked() ? State::OnPartialPath : State::OnCompletePath;
}

bool FlyingAgent::ProbeForMesh() const {
    // The flyer lands only once it is over ground of its areas again, not while a bank is
    // still beside it.
    NavMeshHit ground;
    const Vector3 probe = GetTransform().Position() - Vector3{0, k_ProbeDrop, 0};
    return NavMesh::SamplePosition(probe, ground, k_ProbeRadius, navMeshMask());
}

}  // namespace hb
