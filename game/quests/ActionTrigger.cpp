/*
 * Carries out one use of a trigger as a routine: wait, act, then optionally hide and come back.
 * UseBy passes the work to a static routine that holds both parties by Ref, DoAction is the step a
 * subclass can replace, and SetAvailability switches renderers and volume together. A downtime is
 * kept both as a scheduled call and as the game time at which it is due, so OnEnable can resume it
 * from the time alone.
 */
#include "game/quests/ActionTrigger.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/CollisionShape.h"
#include "engine/quests/MessageBus.h"
#include "engine/scene/Time.h"
#include "game/quests/GoalAI.h"

namespace hb {

HB_REGISTER(ActionTrigger) {
    type.Base<Component>();
    type.Field("playAttackAnimation", &ActionTrigger::playAttackAnimation);
    type.Field("useTime", &ActionTrigger::useTime);
    type.Field("hasDowntime", &ActionTrigger::hasDowntime);
    type.Field("downtime", &ActionTrigger::downtime);
    type.Field("message", &ActionTrigger::message);
    type.Field("parameter", &ActionTrigger::parameter);
    type.Method("MakeAvailable", &ActionTrigger::MakeAvailable);
}

void ActionTrigger::OnCreate() {
    if (!Volume())
        Log::Warning("[QUEST] The action trigger {} has no collision volume; no character can use it.", Owner().name);
}

void ActionTrigger::OnEnable() {
    if (!m_InDowntime) return;
    // With the downtime due at 12, enabling at 11 schedules one more second; enabling at 13 gives
    // -1 and the trigger comes back at once.
    const double remaining = m_AvailableAt - Time::GameTime();
    if (remaining <= 0) MakeAvailable();
    else ScheduleAvailability(remaining);
}

CollisionShape* ActionTrigger::Volume() const { return GetComponent<CollisionShape>(); }

bool ActionTrigger::IsAvailable() const {
    const CollisionShape* volume = Volume();
    return volume && volume->IsEnabled();
}

Routine ActionTrigger::UseBy(GoalAI& user) { return Use(Ref<ActionTrigger>(this), Ref<GoalAI>(&user)); }

Routine ActionTrigger::Use(Ref<ActionTrigger> trigger, Ref<GoalAI> user) {
    if (!trigger || !user) co_return;
    if (trigger->playAttackAnimation) {
        if (Animator* animator = user->GetComponent<Animator>()) animator->SetTrigger("Attack");
    }
    co_await WaitSeconds{trigger->useTime};
    // Both Refs are resolved again because either object may have been destroyed during the wait.
    ActionTrigger* self = trigger.Get();
    GoalAI* by = user.Get();
    if (!self || !by) co_return;
    self->DoAction(*by);
    if (self->hasDowntime) {
        self->SetAvailability(false);
        self->m_InDowntime = true;
        self->m_AvailableAt = Time::GameTime() + self->downtime;
        self->ScheduleAvailability(self->downtime);
    }
}

void ActionTrigger::ScheduleAvailability(double remaining) {
    // A newer downtime replaces the pending call: users finishing at 1.0 and 1.5 with a downtime
    // of 2 leave one call, at 3.5.
    if (m_Downtime) StopRoutine(m_Downtime);
    m_Downtime = RunAfter(static_cast<float>(remaining), [this] { MakeAvailable(); });
}

void ActionTrigger::DoAction(GoalAI& user) { MessageBus::SendMessage(&user.Owner(), message, parameter); }

void ActionTrigger::SetAvailability(bool value) {
    for (Renderer* renderer : Owner().GetComponentsInChildren<Renderer>()) renderer->SetEnabled(value);
    // IsAvailable reads this same switch, so hiding also takes the trigger out of GoalAI's choice.
    if (CollisionShape* volume = Volume()) volume->SetEnabled(value);
}

void ActionTrigger::MakeAvailable() {
    m_InDowntime = false;
    m_Downtime = {};
    SetAvailability(true);
}

}  // namespace hb
