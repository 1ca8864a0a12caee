#pragma once
// The HUD arrow that points to the next checkpoint: the first one of the level's set still
// standing, which is the next on the course as authored. Straight up on the screen means
// straight ahead of the camera; the arrow turns as the horse does. A label beside it may
// show the distance in metres. With no checkpoint left the arrow hides.
#include <string>

#include "engine/base/Math.h"
#include "engine/content/Reflect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiGraphic.h"
#include "game/levels/Thing.h"

namespace hb {

class CheckpointPointer final : public UiGraphic {
    HB_REFLECT(CheckpointPointer)

public:
    Ref<ThingRuntimeSet> Set;
    Ref<TextLabel> distanceText;
    Color outlineColor{0.15f, 0.1f, 0.05f, 1};

    // Degrees counter-clockwise from pointing right, as drawn.
    [[nodiscard]] float ArrowRotation() const noexcept { return m_Rotation; }
    [[nodiscard]] bool HasTarget() const noexcept { return m_HasTarget; }

    void Paint(const UiPaintContext& context, std::vector<UiDrawCommand>& out) const override;

protected:
    void OnLateFrame() override;

private:
    float m_Rotation = 90;
    bool m_HasTarget = false;
};

}  // namespace hb
