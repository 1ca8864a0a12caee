#pragma once
// Numbers of a component that animation clips may drive without knowing the component's
// facility: a UI rectangle's anchored position, a UI group's alpha. The component says
// which it takes; the clip player hands each value to the first component of its target
// object that takes it. Lives in base so that both the UI and the animation facility can
// name it while neither includes the other.
#include <cstdint>

namespace hb {

enum class AnimatedValue : uint8_t { AnchoredPositionX, AnchoredPositionY, GroupAlpha };

class AnimatedValues {
public:
    virtual ~AnimatedValues() = default;
    [[nodiscard]] virtual bool TakesAnimatedValue(AnimatedValue value) const noexcept = 0;
    virtual void SetAnimatedValue(AnimatedValue value, float amount) noexcept = 0;
};

}  // namespace hb
