/*
 * Declares the recogniser's settings, its events and the state it keeps between frames. Other code
 * can subscribe to the events or read the pointers and per-frame flags directly.
 */
#pragma once
// The battle's gesture recogniser: turns fingers and mouse buttons into presses, taps,
// drags, holds, flicks, pinches, wheel turns and cursor moves. Times are real time, so a
// paused battle still recognises taps on its menus.
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Event.h"
#include "game/battle/hud/PointerInfo.h"
#include "game/core/Singleton.h"

namespace hb {

class InputController : public Singleton<InputController> {
public:
    static constexpr float k_FlickAccumulationFactor = 0.8f;

    // Fingers and mouse have separate drag thresholds; the mouse default is 0.
    float dragThresholdTouch = 5;
    float dragThresholdMouse = 0;
    float tapTime = 0.2f;
    float holdTime = 0.8f;
    float mouseWheelSensitivity = 1;
    int trackMouseButtons = 2;
    float flickThreshold = 2;

    // Handlers receive the pointer record by non-const reference, so a change made by one handler
    // is made to the record itself.
    Event<PointerActionInfo&> pressed;
    Event<PointerActionInfo&> released;
    Event<PointerActionInfo&> tapped;
    Event<PointerActionInfo&> startedDrag;
    Event<PointerActionInfo&> dragged;
    Event<PointerActionInfo&> startedHold;
    Event<WheelInfo> spunWheel;
    Event<PinchInfo> pinched;
    Event<PointerInfo&> mouseMoved;

    // Null while no mouse is recorded. The pointer leads into this object's own storage, so
    // callers must not delete it or keep it beyond the controller's life.
    [[nodiscard]] const MouseCursorInfo* basicMouseInfo() const noexcept {
        return m_BasicMouseInfo ? &*m_BasicMouseInfo : nullptr;
    }
    // The controller owns the touches; callers only look. Erasing an entry destroys its TouchInfo.
    [[nodiscard]] const std::vector<std::unique_ptr<TouchInfo>>& touches() const noexcept { return m_Touches; }
    [[nodiscard]] int activeTouchCount() const noexcept { return static_cast<int>(m_Touches.size()); }
    [[nodiscard]] bool mouseButtonPressedThisFrame() const noexcept { return m_MouseButtonPressedThisFrame; }
    [[nodiscard]] bool mouseMovedOnThisFrame() const noexcept { return m_MouseMovedOnThisFrame; }
    [[nodiscard]] bool touchPressedThisFrame() const noexcept { return m_TouchPressedThisFrame; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void TrackMouse();
    void MouseStep(double now);
    void TouchStep(double now);
    void Hold(PointerActionInfo& info, double now);
    void Drag(PointerActionInfo& info, bool wasDrag);

    // Each touch has its own allocation, so its address stays the same when the vector grows. The
    // mouse buttons below are stored by value and can move.
    std::vector<std::unique_ptr<TouchInfo>> m_Touches;
    std::vector<MouseButtonInfo> m_MouseButtons;
    std::optional<MouseCursorInfo> m_BasicMouseInfo;
    bool m_MouseButtonPressedThisFrame = false;
    bool m_MouseMovedOnThisFrame = false;
    bool m_TouchPressedThisFrame = false;
};

}  // namespace hb
