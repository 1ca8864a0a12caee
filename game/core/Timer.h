#pragma once
// Frame-driven countdowns. Nothing runs on its own: a timer advances only when its owner
// ticks it, normally with the frame's scaled time, so pausing the clock pauses timers.
#include <functional>

namespace hb {

class Timer {
public:
    // A period that is not above 0 becomes 0.1 s.
    Timer(float newTime, std::function<void()> onElapsed);
    virtual ~Timer() = default;

    void SetTime(float newTime);
    // Answers true when the accumulated time has reached the period (and fires). A plain
    // timer is not reset by firing: it answers true on every later tick as well.
    virtual bool Tick(float deltaTime);
    void FireEvent();
    void Reset() noexcept { m_CurrentTime = 0; }
    // Accumulated time over the period, clamped to 0..1.
    [[nodiscard]] float normalizedProgress() const noexcept;

protected:
    bool AssessTime(float deltaTime);

    std::function<void()> m_Callback;
    float m_Time;
    float m_CurrentTime = 0;
};

// Restarts itself at each firing; the overshoot beyond the period is dropped. Never
// answers true, so a TimedBehaviour keeps it for ever.
class RepeatingTimer : public Timer {
public:
    using Timer::Timer;
    bool Tick(float deltaTime) override;
};

}  // namespace hb
