#pragma once
// The on-screen stick of touch screens: a finger pressed on the stick's area and dragged
// steers the horse as the keys would, the knob following the finger within `radius`.
// Letting go centres it. The deflection reaches the rider through RiderInput.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/content/Reflect.h"
#include "engine/ui/UiPointer.h"

namespace hb {

class UiRect;

class TouchStick final : public Component, public UiPressHandler, public UiDragHandler {
    HB_REFLECT(TouchStick)

public:
    Ref<UiRect> knob;     // moved with the finger; may be empty
    float radius = 90;    // canvas units of full deflection

    [[nodiscard]] Vector2 Deflection() const noexcept { return m_Deflection; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override { Follow(event); }
    void OnDrag(const PointerEvent& event) override { Follow(event); }
    void OnEndDrag(const PointerEvent& event) override { OnPointerUp(event); }

protected:
    void OnDisable() override;

private:
    void Follow(const PointerEvent& event);
    void Show(Vector2 deflection);

    Vector2 m_Deflection{0};
};

class TouchJumpButton final : public Component, public UiPressHandler {
public:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override {}
};

}  // namespace hb
