#pragma once
// Something a canvas paints: an image or a text label. A graphic with `pointerTarget` on
// catches the pointer (the pointer-over-UI test and widget presses look for these).
// Every graphic takes the colour channels of animation clips as its `color`, so a heart
// that a clip empties, or a label that a clip fades, shows it whatever its kind.
#include <vector>

#include "engine/base/AnimatedColour.h"
#include "engine/base/Math.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiElement.h"

namespace hb {

// What the layout pass knows when a graphic is painted.
struct UiPaintContext {
    Rect screenRect;  // pixels
    Rect clip;        // pixels
    float alpha = 1;  // canvas groups
    float scale = 1;  // screen pixels per canvas unit
    int objectId = 0;
};

[[nodiscard]] inline Color MultiplyColors(Color a, Color b) noexcept { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class UiGraphic : public UiElement, public AnimatedColour {
public:
    Color color = Color::White();
    bool pointerTarget = true;

    // The colour painted: own colour times the control's look tint.
    [[nodiscard]] Color PaintedColor(float alpha) const noexcept {
        Color c = MultiplyColors(color, m_Tint);
        c.a *= alpha;
        return c;
    }
    // Set by the control that uses this graphic as its look (pressed, disabled...).
    void SetTint(Color tint) noexcept { m_Tint = tint; }
    [[nodiscard]] Color Tint() const noexcept { return m_Tint; }
    // A toggle hides its check mark this way without switching the component off.
    void SetHiddenByOwner(bool hidden) noexcept { m_Hidden = hidden; }
    [[nodiscard]] bool IsHiddenByOwner() const noexcept { return m_Hidden; }

    [[nodiscard]] Color GetAnimatedColour() const override { return color; }
    void SetAnimatedColour(const Color& colour) override { color = colour; }

    virtual void Paint(const UiPaintContext& context, std::vector<UiDrawCommand>& out) const = 0;

protected:
    UiGraphic() noexcept : UiElement(UiKind::Graphic) {}

private:
    Color m_Tint = Color::White();
    bool m_Hidden = false;
};

}  // namespace hb
