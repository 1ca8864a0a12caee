#pragma once
// The screen's sleep time-out as a service value: the game sets it, the app applies it to
// the display (keeping the screen awake while it is NeverSleep). Headless runs keep the
// value only.
#include "engine/base/Event.h"

namespace hb {

class ScreenSleep {
public:
    // The screen never dims or locks while the game runs.
    static constexpr int NeverSleep = -1;
    // The device's own setting applies.
    static constexpr int SystemSetting = -2;

    // Seconds of inactivity before the screen sleeps, or one of the two values above.
    static void SetTimeout(int timeout);
    [[nodiscard]] static int Timeout() noexcept;

    // Raised with the new value whenever it changes; the app's display code listens.
    static Event<int>& Changed();
};

}  // namespace hb
