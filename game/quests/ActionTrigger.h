#pragma once
// A place quest characters use: a trigger volume (the first collision volume on the
// object) that, when a character's body meets it, waits `useTime`, optionally plays the
// user's "Attack" animation, then acts. The plain action sends `message` with `parameter`
// on the message bus with the user's object as sender; QuestGiverTrigger gives a quest
// instead. With `hasDowntime` the trigger then hides (renderers and volume off) for
// `downtime` seconds. The object's name is what quest nodes name.
//
// The trigger stays usable during the use time, so several characters may use it at once.
// A trigger or user destroyed during the use time is skipped. A trigger switched off while
// its downtime runs comes back when switched on again after the downtime would have ended
// (or at that end, when switched on earlier).
#include <string>

#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "engine/scene/Routine.h"

namespace hb {

class GoalAI;
class CollisionShape;

class ActionTrigger : public Component {
    HB_REFLECT(ActionTrigger)

public:
    bool playAttackAnimation = false;
    float useTime = 1;  // seconds
    bool hasDowntime = false;
    float downtime = 2;  // seconds
    std::string message;
    std::string parameter;

    // A routine for the caller to run; ends after the action (and the hiding).
    [[nodiscard]] Routine UseBy(GoalAI& user);
    virtual void DoAction(GoalAI& user);
    void SetAvailability(bool value);
    void MakeAvailable();

    // The trigger's own volume is enabled (it is not in its downtime). False without a volume.
    [[nodiscard]] bool IsAvailable() const;
    [[nodiscard]] CollisionShape* Volume() const;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    static Routine Use(Ref<ActionTrigger> trigger, Ref<GoalAI> user);
    void ScheduleAvailability(double remaining);

    double m_AvailableAt = 0;  // game time at which a downtime ends
    bool m_InDowntime = false;
    RoutineHandle m_Downtime;
};

}  // namespace hb
