#pragma once
// Starts a cutscene when the chosen object enters this object's trigger volume: once in
// the zone's life, or on every entry. `OnDirectorPlay` is raised just before the start and
// `OnDirectorFinish` once the timeline's duration has passed in game time (on every start).
// With no `triggeringObject` the zone waits for the horse being ridden. A zone without a
// director says so on the log and raises nothing.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "engine/content/WiredEvent.h"
#include "engine/timeline/TimelineDirector.h"

namespace hb {

enum class TriggerType : int32_t { Once = 0, Everytime = 1 };

class TimelineTriggerZone final : public Component {
    HB_REFLECT(TimelineTriggerZone)

public:
    Ref<SceneObject> triggeringObject;
    Ref<TimelineDirector> director;
    TriggerType triggerType = TriggerType::Once;
    WiredEvent OnDirectorPlay;
    WiredEvent OnDirectorFinish;

    void FinishInvoke() { OnDirectorFinish.Invoke(); }
    [[nodiscard]] bool AlreadyTriggered() const noexcept { return m_AlreadyTriggered; }

protected:
    void OnTriggerEntered(CollisionShape& other) override;

private:
    [[nodiscard]] const SceneObject* Wanted() const;

    bool m_AlreadyTriggered = false;
};

}  // namespace hb
