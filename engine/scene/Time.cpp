/*
 * Reads and adjusts the clock record of the current engine, looked up again on each call.
 * SetTimeScale, Hold and Release share a list of holders: while it has entries the live scale is 0
 * and new speeds go to heldScale. The Release that empties the list makes that speed live.
 */
#include "engine/scene/Time.h"

#include <algorithm>

#include "engine/scene/Engine.h"

namespace hb {
namespace {
TimeState& T() { return Engine::Current().TimeData(); }
}  // namespace

float Time::DeltaTime() {
    const TimeState& t = T();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
float Time::TimeSinceSceneLoad() { return T().timeSinceSceneLoad; }
double Time::GameTime() { return T().gameTime; }
double Time::RealTimeSinceStartup() { return T().realTime; }
float Time::TimeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0: -0.5 set during a hold leaves the clock stopped after the
    // last Release.
    TimeState& t = T();
    (t.holders.empty() ? t.timeScale : t.heldScale) = scale < 0 ? 0 : scale;
}

void Time::Hold(const void* holder) {
    TimeState& t = T();
    // A holder is listed once however often it calls Hold, so one Release lets it go.
    if (std::find(t.holders.begin(), t.holders.end(), holder) != t.holders.end()) return;
    if (t.holders.empty()) t.heldScale = t.timeScale;
    t.holders.push_back(holder);
    t.timeScale = 0;
}

void Time::Release(const void* holder) {
    TimeState& t = T();
    const auto it = std::find(t.holders.begin(), t.holders.end(), holder);
    if (it == t.holders.end()) return;
    t.holders.erase(it);
    if (t.holders.empty()) t.timeScale = t.heldScale;
}

bool Time::IsHeld() { return !T().holders.empty(); }
int64_t Time::FrameCount() { return T().frameCount; }
bool Time::FrameShown() { return T().frameShown; }

}  // namespace hb
