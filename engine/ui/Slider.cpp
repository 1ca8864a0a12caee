/*
 * Keeps a number within a range and turns pointer positions and direction moves into new values.
 * Pointer input becomes a fraction of the slider's screen rectangle, then passes through
 * SetNormalizedValue to SetValue; moves step the value and go to SetValue directly. The way back
 * is BeforeChildLayout, which turns the stored value into anchors for the fill and handle. Pointer
 * input relies on the rectangle of the last layout.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(Slider) {
    RegisterEnum<SliderDirection>({{"LeftToRight", SliderDirection::LeftToRight},
                                   {"RightToLeft", SliderDirection::RightToLeft},
                                   {"BottomToTop", SliderDirection::BottomToTop},
                                   {"TopToBottom", SliderDirection::TopToBottom}});
    type.Base<Selectable>();
    type.Field("fillRect", &Slider::fillRect);
    type.Field("handleRect", &Slider::handleRect);
    type.Field("direction", &Slider::direction);
    type.Field("minValue", &Slider::minValue);
    type.Field("maxValue", &Slider::maxValue);
    type.Field("wholeNumbers", &Slider::wholeNumbers);
    type.Field("value", &Slider::value);
    type.Field("onValueChanged", &Slider::onValueChanged);
    type.Method("SetValue", &Slider::SetValue);
}

// Ordering the bounds first lets minValue exceed maxValue, since std::clamp needs lo <= hi. NaN
// would pass through the clamp and differ from itself in SetValue's comparison, so it becomes the
// lower bound.
float Slider::Constrain(float v) const noexcept {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::nearbyint(v);
    return v;
}

// The comparison uses the constrained number, so dragging on past an end raises no further events.
// The value is stored before the event, so listeners reading the slider see the new one.
void Slider::SetValue(float newValue) {
    const float v = Constrain(newValue);
    if (v == value) return;
    value = v;
    onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float newValue) { value = Constrain(newValue); }

float Slider::NormalizedValue() const noexcept {
    // An empty range would divide by zero below.
    if (minValue == maxValue) return 0;
    return math::Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * math::Clamp01(t)); }

// Uses pixels for both pointer and rectangle. With x 100 and width 200, a pointer at 150 gives
// 0.25, or 0.75 for RightToLeft. Positions outside the rectangle are clamped later, in
// SetNormalizedValue.
void Slider::SetFromPointer(Vector2 p) {
    if (!IsInteractable()) return;
    const UiRect* rect = Owner().GetComponentInParent<UiRect>();
    if (!rect) return;
    const Rect r = rect->ScreenRect();
    float t = IsHorizontal() ? (r.width > 0 ? (p.x - r.x) / r.width : 0) : (r.height > 0 ? (p.y - r.y) / r.height : 0);
    if (IsReversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    SetFromPointer(event.position);
}

void Slider::OnBeginDrag(const PointerEvent& event) { SetFromPointer(event.position); }
void Slider::OnDrag(const PointerEvent& event) { SetFromPointer(event.position); }

bool Slider::OnMove(MoveDirection move) {
    const bool along = IsHorizontal() ? (move == MoveDirection::Left || move == MoveDirection::Right)
                                      : (move == MoveDirection::Up || move == MoveDirection::Down);
    // False reports the move as unused; a move along the axis returns true even when the value is
    // already at its end.
    if (!along || !IsInteractable()) return false;
    // Reversal flips the sense: Right on a RightToLeft slider decreases the value.
    const bool increase = (move == MoveDirection::Right || move == MoveDirection::Up) != IsReversed();
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    SetValue(value + (increase ? step : -step));
    return true;
}

void Slider::BeforeChildLayout() {
    const float t = NormalizedValue();
    const float lo = IsReversed() ? 1 - t : 0;
    const float hi = IsReversed() ? 1 : t;
    const float at = IsReversed() ? 1 - t : t;
    if (UiRect* fill = fillRect.Get()) {
        if (IsHorizontal()) {
            fill->anchorMin = {lo, 0};
            fill->anchorMax = {hi, 1};
        } else {
            fill->anchorMin = {0, lo};
            fill->anchorMax = {1, hi};
        }
    }
    if (UiRect* handle = handleRect.Get()) {
        if (IsHorizontal()) {
            handle->anchorMin = {at, 0};
            handle->anchorMax = {at, 1};
        } else {
            handle->anchorMin = {0, at};
            handle->anchorMax = {1, at};
        }
    }
}

}  // namespace hb
