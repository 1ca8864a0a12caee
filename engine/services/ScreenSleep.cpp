/*
 * Keeps one process-wide time-out and announces real changes only. The value is stored before the
 * event is raised, so handlers that call Timeout see the new one.
 */
#include "engine/services/ScreenSleep.h"

namespace hb {

namespace {
int s_Timeout = ScreenSleep::SystemSetting;
}

void ScreenSleep::SetTimeout(int timeout) {
    if (timeout == s_Timeout) return;
    s_Timeout = timeout;
    if (Changed().HasSubscribers()) Changed().Raise(timeout);
}

int ScreenSleep::Timeout() noexcept { return s_Timeout; }

Event<int>& ScreenSleep::Changed() {
    static Event<int> changed;
    return changed;
}

}  // namespace hb
