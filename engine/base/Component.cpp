#include "engine/base/Component.h"

#include "engine/base/SceneObject.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Lifecycle.h"

namespace hb {

Component::Component() = default;

Component::~Component() = default;

Transform& Component::GetTransform() const noexcept { return m_Owner->GetTransform(); }

bool Component::IsActiveAndEnabled() const noexcept {
    return m_Enabled && !m_PendingDestroy && m_Owner && m_Owner->ActiveInHierarchy();
}

std::string Component::ToString() const { return (m_Owner ? m_Owner->name : name) + " (" + TypeName() + ")"; }

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    if (m_PendingDestroy || !m_Owner || !m_Owner->ActiveInHierarchy()) return;
    if (enabled) Lifecycle::CreateAndEnable(*this);
    else if (m_EnableNotified) Lifecycle::Disable(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineHandle(Engine::Current().Routines().Start(std::move(routine), this));
}

void Component::StopRoutine(const RoutineHandle& handle) { Engine::Current().Routines().Stop(handle.Id()); }

void Component::StopAllRoutines() { Engine::Current().Routines().StopAllFor(this); }

namespace {
Routine RunAfterRoutine(float seconds, std::function<void()> action) {
    co_await WaitSeconds{seconds};
    action();
}
}  // namespace

RoutineHandle Component::RunAfter(float seconds, std::function<void()> action) {
    return StartRoutine(RunAfterRoutine(seconds, std::move(action)));
}

}  // namespace hb
