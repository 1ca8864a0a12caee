#pragma once
// What a clip's colour channels drive. Components that show a colour implement it (every
// UI graphic: images, text labels and the game's own); the clip player finds the first one
// on the target object. Lives in base so that the UI can implement it while neither the
// UI nor the animation facility includes the other.
#include "engine/base/Math.h"

namespace hb {

class AnimatedColour {
public:
    virtual ~AnimatedColour() = default;
    [[nodiscard]] virtual Color GetAnimatedColour() const = 0;
    virtual void SetAnimatedColour(const Color& colour) = 0;
};

}  // namespace hb
