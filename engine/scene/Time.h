#pragma once
// Frame times of the running engine. Scaled time stops when the time scale is 0; the
// unscaled and real clocks keep going.
#include <cstdint>

namespace hb {

class Time {
public:
    // Inside a physics step these read the fixed step length, as the step's callbacks expect.
    [[nodiscard]] static float DeltaTime();
    [[nodiscard]] static float UnscaledDeltaTime();
    [[nodiscard]] static float FixedDeltaTime();
    // Scaled time since the active scene was loaded.
    [[nodiscard]] static float TimeSinceSceneLoad();
    // Scaled time since the engine started.
    [[nodiscard]] static double GameTime();
    // Unscaled time since the engine started (sum of the real deltas it was stepped with).
    [[nodiscard]] static double RealTimeSinceStartup();
    [[nodiscard]] static float TimeScale();
    static void SetTimeScale(float scale);
    [[nodiscard]] static int64_t FrameCount();
};

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float timeSinceSceneLoad = 0;
    double gameTime = 0;
    double realTime = 0;
    double fixedAccumulator = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    int maxFixedStepsPerFrame = 8;
};

}  // namespace hb
