/*
 * Advances the listed timers once a frame and drops those whose Tick answers true. Callbacks run
 * inside that loop and may start, pause or stop timers, so the loop trusts neither its index nor
 * the list's length after a tick.
 */
#include "game/core/TimedBehaviour.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Time.h"

namespace hb {

void TimedBehaviour::StartTimer(std::shared_ptr<Timer> newTimer) {
    if (std::find(m_ActiveTimers.begin(), m_ActiveTimers.end(), newTimer) != m_ActiveTimers.end()) {
        Log::Warning("Timer already exists!");
        return;
    }
    m_ActiveTimers.push_back(std::move(newTimer));
}

void TimedBehaviour::PauseTimer(const std::shared_ptr<Timer>& timer) {
    auto it = std::find(m_ActiveTimers.begin(), m_ActiveTimers.end(), timer);
    if (it != m_ActiveTimers.end()) m_ActiveTimers.erase(it);
}

void TimedBehaviour::StopTimer(const std::shared_ptr<Timer>& timer) {
    if (timer) timer->Reset();
    PauseTimer(timer);
}

void TimedBehaviour::OnFrame() {
    // Backwards, so a finished timer can go without skipping the next one.
    const float delta = Time::DeltaTime();
    for (size_t i = m_ActiveTimers.size(); i-- > 0;) {
        if (i >= m_ActiveTimers.size()) continue;  // a callback shortened the list
        // This shared copy keeps the timer alive if its own callback removes it from the list.
        std::shared_ptr<Timer> timer = m_ActiveTimers[i];
        if (timer->Tick(delta)) {
            timer->Reset();
            // Found again by pointer, since the callback may have shifted or already removed the
            // entry at i.
            auto it = std::find(m_ActiveTimers.begin(), m_ActiveTimers.end(), timer);
            if (it != m_ActiveTimers.end()) m_ActiveTimers.erase(it);
        }
    }
}

}  // namespace hb
