#pragma once
// The pause state of a checkpoint level, standing in the level's HUD for the pause menu.
// Pausing freezes game time, holds the rider's controls, marks the run Paused, stops the
// level clock (the monitor's Pause flips) and raises the HUD's state change, on which the
// pause menu opens; resuming undoes each of these and the menu closes. "Pause" (Escape,
// P, the back key) pauses; the menu's own controls and the back key resume. Once the
// level is over nothing pauses it.
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/content/Reflect.h"
#include "engine/content/WiredEvent.h"
#include "game/levels/ThingMonitor.h"
#include "game/ui/PauseHud.h"

namespace hb {

class LevelPause final : public Component, public IPauseHud {
    HB_REFLECT(LevelPause)

public:
    Ref<ThingMonitor> monitor;
    WiredEvent paused;
    WiredEvent resumed;

    void Pause();
    void Resume();
    [[nodiscard]] bool IsPaused() const noexcept { return m_Paused; }

    [[nodiscard]] HudState state() const override;
    // Paused pauses, Normal resumes; the battle's other states mean nothing here.
    void SetState(HudState newState) override;
    Event<HudState, HudState>& stateChanged() override { return m_StateChanged; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Changed(HudState old);

    Event<HudState, HudState> m_StateChanged;
    bool m_Paused = false;
    bool m_ChangedThisFrame = false;
    float m_TimeScale = 1;
};

}  // namespace hb
