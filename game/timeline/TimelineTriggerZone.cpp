#include "game/timeline/TimelineTriggerZone.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/riding/HorseRider.h"

namespace hb {

HB_REGISTER(TimelineTriggerZone) {
    RegisterEnum<TriggerType>({{"Once", TriggerType::Once}, {"Everytime", TriggerType::Everytime}});
    type.Base<Component>();
    type.Field("triggeringObject", &TimelineTriggerZone::triggeringObject);
    type.Field("director", &TimelineTriggerZone::director);
    type.Field("triggerType", &TimelineTriggerZone::triggerType);
    type.Field("waitFor", &TimelineTriggerZone::waitFor);
    type.Field("OnDirectorPlay", &TimelineTriggerZone::OnDirectorPlay);
    type.Field("OnDirectorFinish", &TimelineTriggerZone::OnDirectorFinish);
    type.Method("FinishInvoke", &TimelineTriggerZone::FinishInvoke);
}

const SceneObject* TimelineTriggerZone::Wanted() const {
    if (triggeringObject) return triggeringObject.Get();
    const HorseRider* ridden = HorseRider::Current();
    return ridden ? &ridden->Owner() : nullptr;
}

void TimelineTriggerZone::OnTriggerEntered(CollisionShape& other) {
    const PhysicsBody* body = other.AttachedBody();
    const SceneObject& visitor = body ? body->Owner() : other.Owner();
    const SceneObject* wanted = Wanted();
    if (!wanted || &visitor != wanted) return;
    if (triggerType == TriggerType::Once && m_AlreadyTriggered) return;
    if (m_WaitingOn) return;  // already starting once the other cutscene is over
    if (TimelineDirector* first = waitFor.Get(); first && first != director.Get() && first->State() != TimelineState::Stopped) {
        m_WaitingOn = first;
        first->stopped.Subscribe(this, &TimelineTriggerZone::WaitOver);
        return;
    }
    Begin();
}

void TimelineTriggerZone::Begin() {
    TimelineDirector* played = director.Get();
    if (!played) {
        Log::Warning("TimelineTriggerZone on '{}' has no director to start.", Owner().name);
        return;
    }
    OnDirectorPlay.Invoke();
    played->Play();
    m_AlreadyTriggered = true;
    std::erase_if(m_Finishes, [](const RoutineHandle& h) { return !h.IsRunning(); });
    m_Finishes.push_back(RunAfter(static_cast<float>(played->Duration()), [this] { FinishInvoke(); }));
    if (m_Heard.Get() != played) {
        StopHearingSkips();
        m_Heard = played;
        played->skipped.Subscribe(this, &TimelineTriggerZone::Skipped);
    }
}

void TimelineTriggerZone::WaitOver(TimelineDirector&) {
    StopWaiting();
    Begin();
}

void TimelineTriggerZone::Skipped(TimelineDirector&) {
    // The end came early: what waits for the duration happens now, once per waiting start.
    std::vector<RoutineHandle> pending = std::move(m_Finishes);
    m_Finishes.clear();
    for (const RoutineHandle& h : pending) {
        if (!h.IsRunning()) continue;
        StopRoutine(h);
        FinishInvoke();
    }
}

void TimelineTriggerZone::StopWaiting() {
    if (TimelineDirector* first = m_WaitingOn.Get()) first->stopped.Unsubscribe(this, &TimelineTriggerZone::WaitOver);
    m_WaitingOn = {};
}

void TimelineTriggerZone::StopHearingSkips() {
    if (TimelineDirector* played = m_Heard.Get()) played->skipped.Unsubscribe(this, &TimelineTriggerZone::Skipped);
    m_Heard = {};
}

void TimelineTriggerZone::OnDisable() {
    StopWaiting();
    StopHearingSkips();
}

}  // namespace hb
