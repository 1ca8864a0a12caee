#pragma once
// An on-screen button of the touch controls, named like an input button ("Fire2"): a press
// on it counts as that button going down (TouchInput::GetButtonDown). The UI hears the
// press after the frame's steps, so the press is "down" in the frame that follows, as a
// key pressed between two frames is.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "engine/ui/UiPointer.h"

namespace hb {

class TouchButton final : public Component, public UiPressHandler {
    HB_REFLECT(TouchButton)

public:
    std::string buttonName = "Fire2";

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    // The same as a press from code (a wired event, a test).
    void Press();

    [[nodiscard]] bool WentDownThisFrame() const;
    [[nodiscard]] bool IsHeld() const noexcept { return m_Held; }

    // Every on-screen button that exists, enabled or not.
    [[nodiscard]] static const std::vector<TouchButton*>& All() noexcept;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int64_t m_DownFrame = -1;
    bool m_Held = false;
};

}  // namespace hb
