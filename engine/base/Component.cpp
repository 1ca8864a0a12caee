/*
 * Keeps a component's enabled flag in step with its enable and disable notifications, and ties its
 * routines to it. The notifications go through Lifecycle, while routines and delayed actions are
 * handed to the LifecycleHost with this component as their owner.
 */
#include "engine/base/Component.h"

#include "engine/base/Lifecycle.h"
#include "engine/base/LifecycleHost.h"
#include "engine/base/SceneObject.h"

namespace hb {

Component::Component() = default;

Component::~Component() = default;

Transform& Component::GetTransform() const noexcept { return m_Owner->GetTransform(); }

bool Component::IsActiveAndEnabled() const noexcept {
    return m_Enabled && !m_PendingDestroy && m_Owner && m_Owner->ActiveInHierarchy();
}

void Component::OnPhysicsStep() { Lifecycle::NoteBaseStep(*this); }

void Component::OnFrame() { Lifecycle::NoteBaseStep(*this); }

void Component::OnLateFrame() { Lifecycle::NoteBaseStep(*this); }

std::string Component::ToString() const { return (m_Owner ? m_Owner->name : name) + " (" + TypeName() + ")"; }

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    // The flag is stored before this check, so a change made on an inactive object is remembered
    // though nothing is notified now.
    if (m_PendingDestroy || !m_Owner || !m_Owner->ActiveInHierarchy()) return;
    if (enabled) Lifecycle::CreateAndEnable(*this);
    else if (m_EnableNotified) Lifecycle::Disable(*this);
}

RoutineHandle Component::StartRoutine(Routine&& routine) {
    // The handle carries just the id, which StopRoutine passes back to the host.
    return RoutineHandle(LifecycleHost::Require().StartRoutine(std::move(routine), this));
}

void Component::StopRoutine(const RoutineHandle& handle) { LifecycleHost::Require().StopRoutine(handle.Id()); }

void Component::StopAllRoutines() { LifecycleHost::Require().StopRoutines(*this); }

RoutineHandle Component::RunAfter(float seconds, std::function<void()> action) {
    return RoutineHandle(LifecycleHost::Require().RunAfter(seconds, std::move(action), *this));
}

}  // namespace hb
