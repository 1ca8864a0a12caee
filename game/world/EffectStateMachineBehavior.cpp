/*
 * Turns an animator state's enter and exit into calls of EffectEvents::PlayEvent. Two steps must
 * come first: OnCreated sorts the authored events into an enter and an exit list, and EffectEvents
 * calls Link from its OnStart. A state entered before the link is made plays nothing.
 */
#include "game/world/EffectStateMachineBehavior.h"

#include "engine/content/Polymorphic.h"
#include "engine/content/TypeRegistry.h"
#include "game/world/EffectEvents.h"

namespace hb {

HB_REGISTER(EventInstance) {
    RegisterEnum<EventType>({{"ENTER", EventType::ENTER}, {"EXIT", EventType::EXIT}});
    type.Field("eventName", &EventInstance::eventName);
    type.Field("invert", &EventInstance::invert);
    type.Field("eventType", &EventInstance::eventType);
}

HB_REGISTER_KIND(StateBehaviour, EffectStateMachineBehavior) {
    type.Base<StateBehaviour>();
    type.Field("events", &EffectStateMachineBehavior::events);
}

void EffectStateMachineBehavior::Link(EffectEvents& effects) { m_Effects = &effects; }

// A behaviour copy is made (and so enabled) once per animator.
void EffectStateMachineBehavior::OnCreated(Animator&) { Split(); }

void EffectStateMachineBehavior::Split() {
    // Clearing first keeps a repeated split from doubling the events. The lists hold copies, so a
    // later edit of `events` has no effect until the next split.
    m_EnterEvents.clear();
    m_ExitEvents.clear();
    for (const EventInstance& e : events) (e.eventType == EventType::ENTER ? m_EnterEvents : m_ExitEvents).push_back(e);
}

void EffectStateMachineBehavior::OnStateEntered(Animator&, const StateInfo&) { PlayAll(m_EnterEvents); }

void EffectStateMachineBehavior::OnStateExited(Animator&, const StateInfo&) { PlayAll(m_ExitEvents); }

void EffectStateMachineBehavior::PlayAll(const std::vector<EventInstance>& list) {
    EffectEvents* effects = m_Effects.Get();
    // Empty before Link, and also once the linked EffectEvents is gone.
    if (!effects) return;
    for (const EventInstance& e : list) effects->PlayEvent(e.eventName, e.invert);
}

}  // namespace hb
