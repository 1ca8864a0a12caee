#pragma once
// A value between `minValue` and `maxValue` picked by pressing or dragging along the
// slider's rectangle, or by the arrow keys while selected (a tenth of the range a step,
// or 1 for whole numbers). `fillRect` and `handleRect`, when set, are placed to show the
// value. `onValueChanged` hears every change of the value, whoever made it; setting the
// value it already has sends nothing.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiValueEvent.h"

namespace hb {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public UiDragHandler {
public:
    Ref<UiRect> fillRect;
    Ref<UiRect> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    UiValueEvent<float> onValueChanged;

    // Clamped into the range (and rounded, halves to even, for whole numbers).
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    [[nodiscard]] float Value() const noexcept { return value; }
    [[nodiscard]] float NormalizedValue() const noexcept;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override {}
    bool OnMove(MoveDirection direction) override;
    void BeforeChildLayout() override;

private:
    [[nodiscard]] float Constrain(float v) const noexcept;
    [[nodiscard]] bool IsHorizontal() const noexcept {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    }
    [[nodiscard]] bool IsReversed() const noexcept {
        return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    }
    void SetFromPointer(Vector2 screenPoint);
};

}  // namespace hb
