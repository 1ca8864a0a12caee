#pragma once
// What a clip's colour channels drive. Components that show a colour (UI images and
// labels, mesh renderers) implement it; the clip player finds the first one on the
// target object. Keeps anim/ free of the UI and rendering facilities.
#include "engine/base/Math.h"

namespace hb {

class AnimatedColour {
public:
    virtual ~AnimatedColour() = default;
    [[nodiscard]] virtual Color GetAnimatedColour() const = 0;
    virtual void SetAnimatedColour(const Color& colour) = 0;
};

}  // namespace hb
