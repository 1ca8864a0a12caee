/*
 * Turns a finger's position into a deflection of length 0 to 1 and hands it to RiderInput, along
 * with touch jump presses. Presses, drags and releases all end in Show, which keeps the stored
 * value, the rider's input and the knob in step.
 */
#include "engine/riding/TouchStick.h"

#include "engine/content/TypeRegistry.h"

#include "engine/base/SceneObject.h"
#include "engine/riding/RiderInput.h"
#include "engine/ui/UiRect.h"

namespace hb {

HB_REGISTER(TouchStick) {
    type.Base<Component>();
    type.Field("knob", &TouchStick::knob);
    type.Field("radius", &TouchStick::radius);
}

HB_REGISTER(TouchJumpButton) { type.Base<Component>(); }

void TouchStick::OnPointerDown(const PointerEvent& event) { Follow(event); }

void TouchStick::OnPointerUp(const PointerEvent&) { Show(Vector2{0}); }

// Without this the last deflection would stay in RiderInput and keep steering the horse.
void TouchStick::OnDisable() { Show(Vector2{0}); }

void TouchStick::Follow(const PointerEvent& event) {
    const UiRect* area = GetComponent<UiRect>();
    if (!area || radius <= 0) return;
    const float scale = area->CanvasScale() > 0 ? area->CanvasScale() : 1.0f;
    // Dividing by the canvas scale turns screen distance into canvas units: at scale 2 and radius
    // 90, a finger 90 to the right gives 0.5.
    const Vector2 offset = (event.position - area->ScreenRect().Center()) / (scale * radius);
    const float length = glm::length(offset);
    // Beyond the radius only the length is cut, so the direction survives.
    Show(length > 1 ? offset / length : offset);
}

void TouchStick::Show(Vector2 deflection) {
    m_Deflection = deflection;
    RiderInput::SetTouchMove(deflection);
    if (UiRect* k = knob.Get()) k->anchoredPosition = deflection * radius;
}

void TouchJumpButton::OnPointerDown(const PointerEvent&) { RiderInput::PressTouchJump(); }

}  // namespace hb
