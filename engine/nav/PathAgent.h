#pragma once
// An agent that walks the scene's navigation mesh in its crowd. Enabled, it joins the
// crowd where its Transform stands (snapped onto the mesh nearby, else it stays off the
// mesh); disabled, it leaves and frees its place, so a pooled agent re-enabled elsewhere
// starts afresh there. Every frame the crowd moves it and it writes its position (and,
// with updateRotation, its heading) to its Transform, so its bodies and triggers follow.
//
// Settings may be changed at any time; they reach the crowd at the next step.
//
// Paths are planned over frames: SetDestination answers at once whether the point is on
// the mesh; the path follows (pathPending meanwhile). A destination that cannot be reached
// gives a partial path that ends at the reachable point nearest to it. When the agent is
// within stoppingDistance of its path's end it stops there: it has no path any more, and
// its status and path end stay as they were. On a partial path it also stops where it can
// get no nearer: all but still within its width of the end, or against an agent standing
// on the end. A stopped agent keeps its path; resuming
// plans it again from where the agent stands.
//
// Remaining distance: along the path's corners as far as the crowd knows them (up to four
// ahead), then straight on to the path's end; exact once the end is among the corners,
// a lower bound before. 0 without a path.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavTypes.h"

namespace hb {

class PathAgent final : public Component {
public:
    float speed = 3.5f;          // metres per second
    float acceleration = 8.0f;   // metres per second squared
    float angularSpeed = 360.0f; // degrees per second, turning towards the direction of travel
    float radius = 0.5f;         // metres
    float height = 2.0f;         // metres
    float stoppingDistance = 0.0f;  // metres short of the path's end where the agent stops
    // Medium keeps 300 agents' crowd step within a millisecond; High costs half as much again;
    // Low samples half as many velocities as Medium, enough for a herd walking one way.
    NavAvoidance avoidanceQuality = NavAvoidance::Medium;
    NavAreaMask areaMask = k_AllNavAreas;
    bool updateRotation = true;

    // Sends the agent to the point of the mesh nearest to `point`; false (and nothing
    // changes) when the agent or the point is off the mesh. Sending the unchanged point
    // again costs nothing.
    bool SetDestination(Vector3 point);
    // Forgets the destination and the path; the agent stops.
    void ResetPath();

    // Stops without losing the destination (velocity brakes to zero); clearing it resumes.
    [[nodiscard]] bool IsStopped() const noexcept { return m_Stopped; }
    void SetStopped(bool stopped) noexcept { m_Stopped = stopped; }

    [[nodiscard]] Vector3 Velocity() const noexcept { return m_Velocity; }
    [[nodiscard]] Vector3 Destination() const noexcept { return m_Destination; }
    [[nodiscard]] bool PathPending() const;
    [[nodiscard]] bool HasPath() const noexcept { return m_HasPath; }
    [[nodiscard]] NavPathStatus PathStatus() const noexcept { return m_Status; }
    [[nodiscard]] float RemainingDistance() const;
    [[nodiscard]] bool IsOnNavMesh() const;
    [[nodiscard]] Vector3 PathEndPosition() const noexcept { return m_PathEnd; }
    // The navigation the agent is in while enabled, else none.
    [[nodiscard]] NavMeshWorld* World() const noexcept { return m_World; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct NavMeshWorld::Impl;

    NavMeshWorld* m_World = nullptr;
    int m_CrowdIndex = -1;
    bool m_Stopped = false;
    bool m_HasDestination = false;
    bool m_HasPath = false;
    bool m_Arrived = false;
    bool m_PlanQueued = false;
    bool m_PlanWanted = false;
    NavPathStatus m_Status = NavPathStatus::PathInvalid;
    uint32_t m_PlanGeneration = 0;
    Vector3 m_Requested{0};
    Vector3 m_Destination{0};
    Vector3 m_PathEnd{0};
    Vector3 m_Velocity{0};
    Vector3 m_Written{0};
    // What the crowd was last told, to notice changes.
    bool m_CrowdStopped = false;
    int m_Filter = 0;
    NavAreaMask m_CrowdMask = k_AllNavAreas;
    float m_CrowdParams[5] = {-1, -1, -1, -1, -1};
    NavAvoidance m_CrowdAvoidance = NavAvoidance::Medium;
};

}  // namespace hb
