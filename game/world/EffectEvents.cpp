/*
 * Switches named groups of objects and restarts their particles. OnStart prepares what PlayEvent
 * relies on: it hands itself to the animator's effect behaviours, which later call PlayEvent, and
 * builds the name lookup. Without an animator it stops before both, so each name played afterwards
 * is logged as not found.
 */
#include "game/world/EffectEvents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "game/world/EffectStateMachineBehavior.h"

namespace hb {

HB_REGISTER(EventTarget) {
    type.Field("targetObject", &EventTarget::targetObject);
    type.Field("state", &EventTarget::state);
}

HB_REGISTER(EventData) {
    type.Field("eventName", &EventData::eventName);
    type.Field("targets", &EventData::targets);
}

HB_REGISTER(EffectEvents) {
    type.Base<Component>();
    type.Field("events", &EffectEvents::events);
    type.Method("Play", &EffectEvents::Play);
}

void EffectEvents::OnStart() {
    m_Animator = GetComponent<Animator>();
    if (!m_Animator) {
        Log::Error("EffectEvents requires an animator!");
        return;
    }
    for (EffectStateMachineBehavior* behaviour : m_Animator->GetBehaviours<EffectStateMachineBehavior>())
        behaviour->Link(*this);
    m_EventLookup.clear();
    for (size_t i = 0; i < events.size(); ++i) {
        // The lookup holds positions, not pointers, so `events` must not be reordered or shortened
        // after start. Assigning through [] lets a later event of the same name take over the
        // entry.
        m_EventLookup[events[i].eventName] = i;
        for (EventTarget& target : events[i].targets)
            target.particlesystem =
                target.targetObject ? target.targetObject->GetComponentInChildren<ParticleSystem>(true) : nullptr;
    }
}

void EffectEvents::PlayEvent(const std::string& eventName, bool inverted) {
    auto found = m_EventLookup.find(eventName);
    if (found == m_EventLookup.end()) {
        Log::Error("Couldn't find event {} in this EffectEvents", eventName);
        return;
    }
    for (EventTarget& target : events[found->second].targets) {
        SceneObject* object = target.targetObject.Get();
        if (!object) continue;
        // True when the two flags differ: a target with state true is switched on by a normal play
        // and off by an inverted one, and a target with state false the other way round.
        const bool active = target.state != inverted;
        object->SetActive(active);
        if (!active) continue;
        // Particles are handled after SetActive, once their object is switched on. Each system
        // under the found one is rewound first, so an effect played again while still running
        // starts from its beginning.
        if (ParticleSystem* particles = target.particlesystem.Get()) {
            for (ParticleSystem* system : particles->Owner().GetComponentsInChildren<ParticleSystem>(true)) {
                system->Rewind();
                system->Play();
            }
        }
    }
}

}  // namespace hb
