/*
 * Matches each trigger visitor against one wanted object and starts the director for it. A match
 * raises OnDirectorPlay, plays the timeline and marks the zone as used. A delayed call to
 * FinishInvoke raises the end event, timed from the duration and not by watching the director.
 */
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
    // A shape attached to a body counts as the body's owner, so a shape on a child object of the
    // horse can still match.
    const SceneObject& visitor = body ? body->Owner() : other.Owner();
    const SceneObject* wanted = Wanted();
    if (!wanted || &visitor != wanted) return;
    if (triggerType == TriggerType::Once && m_AlreadyTriggered) return;
    TimelineDirector* played = director.Get();
    if (!played) {
        Log::Warning("TimelineTriggerZone on '{}' has no director to start.", Owner().name);
        return;
    }
    OnDirectorPlay.Invoke();
    played->Play();
    // Set only past the director check, so a start that failed for want of one does not use up
    // Once.
    m_AlreadyTriggered = true;
    RunAfter(static_cast<float>(played->Duration()), [this] { FinishInvoke(); });
}

}  // namespace hb
