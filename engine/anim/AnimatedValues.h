#pragma once
// What a clip's UI channels drive (anchored position, group alpha). A component that holds
// such a number implements it; the clip player hands each value to the first component of
// the target object that takes the property. Keeps anim/ free of the UI facility, as
// AnimatedColour does for colours.
#include "engine/anim/ClipProperty.h"

namespace hb {

class AnimatedValues {
public:
    virtual ~AnimatedValues() = default;
    [[nodiscard]] virtual bool TakesAnimatedValue(ClipProperty property) const noexcept = 0;
    virtual void SetAnimatedValue(ClipProperty property, float value) noexcept = 0;
};

}  // namespace hb
