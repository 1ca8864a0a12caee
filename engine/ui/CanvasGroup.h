#pragma once
// Fades and locks a part of the UI at once: the alpha multiplies every colour drawn under
// it, `interactable` false makes every control under it refuse input (and look disabled),
// and `blocksPointer` false lets the pointer pass through its graphics. Clips fade it
// through their "alpha" channel.
#include "engine/base/AnimatedValues.h"
#include "engine/ui/UiElement.h"

namespace hb {

class CanvasGroup : public UiElement, public AnimatedValues {
public:
    CanvasGroup() noexcept : UiElement(UiKind::CanvasGroup) {}

    float alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;

    [[nodiscard]] bool TakesAnimatedValue(AnimatedValue value) const noexcept override {
        return value == AnimatedValue::GroupAlpha;
    }
    void SetAnimatedValue(AnimatedValue, float amount) noexcept override { alpha = amount; }
};

}  // namespace hb
