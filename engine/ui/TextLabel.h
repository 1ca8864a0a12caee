#pragma once
// A line or a few lines of text. Labels do not catch the pointer unless asked to, so a
// caption never stops a press reaching the world behind a HUD.
#include <string>

#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiTypes.h"

namespace hb {

class TextLabel : public UiGraphic {
public:
    TextLabel() noexcept { pointerTarget = false; }

    std::string text;
    int fontSize = 14;  // canvas units
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Breaks lines between words so that each fits the label's width when painted; the
    // text itself is left as it is.
    bool wrap = false;
    // A rim round every glyph, so the text reads over any background (a sandy path, the
    // sky). Its alpha follows the text's own, so a fading caption takes its rim along.
    float outlineWidth = 0;  // canvas units; 0: none
    Color outlineColor{0, 0, 0, 0.85f};

    // Size the text needs, in canvas units.
    [[nodiscard]] Vector2 PreferredSize() const;
    void Paint(const UiPaintContext& context, std::vector<UiDrawCommand>& out) const override;
};

}  // namespace hb
