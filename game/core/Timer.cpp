/*
 * Accumulates the time passed to Tick and runs the callback, before Tick returns, once the total
 * reaches the period.
 */
#include "game/core/Timer.h"

#include <algorithm>

namespace hb {

namespace {
float ValidPeriod(float t) { return t > 0.0f ? t : 0.1f; }
}  // namespace

Timer::Timer(float newTime, std::function<void()> onElapsed)
    : m_Callback(std::move(onElapsed)), m_Time(ValidPeriod(newTime)) {}

// Accumulated time is kept, so a period shortened below it fires on the next tick.
void Timer::SetTime(float newTime) { m_Time = ValidPeriod(newTime); }

bool Timer::Tick(float deltaTime) { return AssessTime(deltaTime); }

bool Timer::AssessTime(float deltaTime) {
    m_CurrentTime += deltaTime;
    if (m_CurrentTime >= m_Time) {
        FireEvent();
        return true;
    }
    return false;
}

void Timer::FireEvent() { m_Callback(); }

float Timer::normalizedProgress() const noexcept { return std::clamp(m_CurrentTime / m_Time, 0.0f, 1.0f); }

bool RepeatingTimer::Tick(float deltaTime) {
    // With a period of 1, a tick from 0.9 by 0.3 fires and restarts at 0, not 0.2.
    if (AssessTime(deltaTime)) m_CurrentTime = 0;
    return false;
}

}  // namespace hb
