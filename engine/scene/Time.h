#pragma once
// Frame times of the running engine. Scaled time stops when the time scale is 0; the
// unscaled and real clocks keep going.
#include <cstdint>
#include <vector>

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
    // A pause holds the clock at 0 without taking over its speed: a speed set while the
    // clock is held (a slow-motion clip that ends, skipped under the pause overlay) is the
    // one it runs at once every holder has let go, so nothing restores a speed gone stale.
    static void Hold(const void* holder);
    static void Release(const void* holder);
    [[nodiscard]] static bool IsHeld();
    [[nodiscard]] static int64_t FrameCount();
    // Whether this frame is drawn: a replay at a higher speed runs several frames for each
    // one shown, and only the last of them is drawn.
    [[nodiscard]] static bool FrameShown();
};

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float heldScale = 1;                // the speed to run at once nothing holds the clock
    std::vector<const void*> holders;
    float timeSinceSceneLoad = 0;
    double gameTime = 0;
    double realTime = 0;
    double fixedAccumulator = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    bool frameShown = true;
    int maxFixedStepsPerFrame = 8;
};

}  // namespace hb
