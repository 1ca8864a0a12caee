/*
 * Counts down while enabled, then raises the death event and pools its object. Enabling again
 * restarts the count.
 */
#include "game/battle/projectiles/SelfDestroyTimer.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"
#include "game/core/Poolable.h"

namespace hb {

HB_REGISTER(SelfDestroyTimer) {
    type.Base<Component>();
    type.Field("time", &SelfDestroyTimer::time);
    type.Field("death", &SelfDestroyTimer::death);
}

void SelfDestroyTimer::OnEnable() {
    // The duration is handed over when the timer is first built; later enables reuse that timer.
    if (timer) timer->Reset();
    else timer.emplace(time, [this] { OnTimeEnd(); });
}

void SelfDestroyTimer::OnFrame() {
    if (timer) timer->Tick(Time::DeltaTime());
}

void SelfDestroyTimer::OnTimeEnd() {
    death.Invoke();
    timer->Reset();
    Poolable::TryPool(Owner());
}

}  // namespace hb
