#pragma once
// Watches a checkpoint level: shows how many checkpoints and stars are left, runs the
// level clock once a second of game time, and raises AllDead when no checkpoint is left or
// timeCompleted when the time has run out with checkpoints still standing.
//
// The clock reads "{minutes}m {seconds}s " (with the trailing blank) from the first tick,
// one second after start. Pause() flips the pause flag: while paused, ticks keep coming
// once a second but count nothing. Once the time is up the clock stops for good and the
// monitor no longer raises AllDead.
#include <cstdint>
#include <string>

#include "engine/content/Reflect.h"
#include "engine/content/WiredEvent.h"
#include "engine/ui/TextLabel.h"
#include "game/core/TimedBehaviour.h"
#include "game/levels/Thing.h"

namespace hb {

class ThingMonitor : public TimedBehaviour {
    HB_REFLECT(ThingMonitor)

public:
    Ref<ThingRuntimeSet> Set;
    Ref<StarsRuntimeSet> StarSet;
    WiredEvent AllDead;
    Ref<TextLabel> CheckpointsText;
    Ref<TextLabel> StarsText;
    Ref<TextLabel> TimeText;
    int32_t previousCount = -1;
    int32_t previousCountStars = -1;
    WiredEvent timeCompleted;
    int32_t levelTime = 60;  // seconds
    int32_t totalSeconds = 0;
    bool gameOver = false;
    bool pause = false;

    void Pause() { pause = !pause; }
    virtual void Init();
    void UpdateText();
    void UpdateStarsText();

    // The clock's text for `secondsLeft`: "1m 35s " for 95.
    [[nodiscard]] static std::string FormatTimeLeft(int32_t secondsLeft);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    virtual void TimeElapsed();
    void SafelyBroadcastWaveCompletedEvent();

private:
    void SecondElapsed();
    void ScheduleTick();
    [[nodiscard]] int32_t CheckpointCount() const;
    [[nodiscard]] int32_t StarCount() const;
};

// The race's lighter monitor: checkpoints only, no clock.
class ThingMonitorForRace : public TimedBehaviour {
    HB_REFLECT(ThingMonitorForRace)

public:
    Ref<ThingRuntimeSet> Set;
    WiredEvent AllDead;
    Ref<TextLabel> CheckpointsText;
    int32_t previousCount = -1;
    int32_t previousCountStars = -1;  // never read
    bool gameOver = false;            // never set
    bool pause = false;               // nothing reads it

    void Pause() { pause = !pause; }
    void UpdateText();

protected:
    void OnEnable() override;
    void OnFrame() override;
};

}  // namespace hb
