#pragma once
// The pause control of a level. Pausing freezes game time, holds the rider's controls,
// marks the run Paused, stops the level clock (the monitor's Pause flips) and raises
// `paused`, which the scene wires to its pause overlay; resuming undoes each of these.
// "Pause" (Escape, P, the back key) toggles it, except once the level is over.
#include "engine/base/Component.h"
#include "engine/content/TypeRegistry.h"
#include "engine/content/WiredEvent.h"
#include "game/levels/ThingMonitor.h"

namespace hb {

class LevelPause final : public Component {
    HB_REFLECT(LevelPause)

public:
    Ref<ThingMonitor> monitor;
    WiredEvent paused;
    WiredEvent resumed;

    void Pause();
    void Resume();
    void Toggle();
    [[nodiscard]] bool IsPaused() const noexcept { return m_Paused; }

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    bool m_Paused = false;
    float m_TimeScale = 1;
};

}  // namespace hb
