/*
 * Answers the static Time queries from the current engine's TimeState, so an engine must be
 * current when they are called.
 */
#include "engine/scene/Time.h"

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
// A negative scale is stored as 0: asking for -0.5 stops scaled time.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
int64_t Time::FrameCount() { return T().frameCount; }

}  // namespace hb
