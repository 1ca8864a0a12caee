#pragma once
// Starts a cutscene when the chosen object enters this object's trigger volume: once in
// the zone's life, or on every entry. `OnDirectorPlay` is raised just before the start and
// `OnDirectorFinish` once the timeline's duration has passed in game time (on every start),
// or at once when the cutscene is skipped. With no `triggeringObject` the zone waits for the
// horse being ridden. A zone without a director says so on the log and raises nothing.
//
// `waitFor` names another cutscene that must be over first: an entry while it plays (a
// rider at the village gate while the intro still runs) starts this zone's timeline when
// that one stops, instead of never or on top of it.
#include <cstdint>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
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
    Ref<TimelineDirector> waitFor;
    WiredEvent OnDirectorPlay;
    WiredEvent OnDirectorFinish;

    void FinishInvoke() { OnDirectorFinish.Invoke(); }
    [[nodiscard]] bool AlreadyTriggered() const noexcept { return m_AlreadyTriggered; }
    [[nodiscard]] bool IsWaiting() const noexcept { return static_cast<bool>(m_WaitingOn); }

protected:
    void OnTriggerEntered(CollisionShape& other) override;
    void OnDisable() override;

private:
    [[nodiscard]] const SceneObject* Wanted() const;
    void Begin();
    void WaitOver(TimelineDirector& other);
    void Skipped(TimelineDirector& played);
    void StopWaiting();
    void StopHearingSkips();

    bool m_AlreadyTriggered = false;
    Ref<TimelineDirector> m_WaitingOn;  // the cutscene an entry waits for
    Ref<TimelineDirector> m_Heard;      // the director whose skip finishes at once
    std::vector<RoutineHandle> m_Finishes;
};

}  // namespace hb
