#pragma once
// A component that ticks a list of timers every frame and drops each one-shot timer once
// it has fired. Timers are shared with their owners, who may keep them to start again.
#include <memory>
#include <vector>

#include "engine/base/Component.h"
#include "game/core/Timer.h"

namespace hb {

class TimedBehaviour : public Component {
protected:
    // A timer already in the list is warned about and not added twice.
    void StartTimer(std::shared_ptr<Timer> newTimer);
    // Removes it; its accumulated time stays, so starting it again continues.
    void PauseTimer(const std::shared_ptr<Timer>& timer);
    // Resets its accumulated time, then pauses it.
    void StopTimer(const std::shared_ptr<Timer>& timer);
    void OnFrame() override;

    std::vector<std::shared_ptr<Timer>> m_ActiveTimers;
};

}  // namespace hb
