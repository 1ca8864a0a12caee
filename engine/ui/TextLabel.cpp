/*
 * Exposes the label's fields to content by name and turns a label into at most one text draw
 * command. Measuring works in canvas units, while painting multiplies sizes by the context's
 * scale, so the command holds screen pixels.
 */
#include "engine/ui/TextLabel.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/TextMetrics.h"

namespace hb {

HB_REGISTER(TextLabel) {
    RegisterEnum<UiAlignment>({{"UpperLeft", UiAlignment::UpperLeft},
                               {"UpperCenter", UiAlignment::UpperCenter},
                               {"UpperRight", UiAlignment::UpperRight},
                               {"MiddleLeft", UiAlignment::MiddleLeft},
                               {"MiddleCenter", UiAlignment::MiddleCenter},
                               {"MiddleRight", UiAlignment::MiddleRight},
                               {"LowerLeft", UiAlignment::LowerLeft},
                               {"LowerCenter", UiAlignment::LowerCenter},
                               {"LowerRight", UiAlignment::LowerRight}});
    type.Base<UiGraphic>();
    type.Field("text", &TextLabel::text);
    type.Field("fontSize", &TextLabel::fontSize);
    type.Field("alignment", &TextLabel::alignment);
    type.Field("wrap", &TextLabel::wrap);
    type.Field("outlineWidth", &TextLabel::outlineWidth);
    type.Field("outlineColor", &TextLabel::outlineColor);
}

Vector2 TextLabel::PreferredSize() const { return MeasureText(text, static_cast<float>(fontSize)); }

void TextLabel::Paint(const UiPaintContext& context, std::vector<UiDrawCommand>& out) const {
    if (text.empty()) return;
    UiDrawCommand c;
    c.kind = UiDrawKind::Text;
    c.rect = context.screenRect;
    c.clip = context.clip;
    c.objectId = context.objectId;
    c.color = PaintedColor(context.alpha);
    // Tint and canvas groups are already in this alpha, so a fully faded label skips the wrapping
    // and adds no command.
    if (c.color.a <= 0) return;
    c.fontSize = static_cast<float>(fontSize) * context.scale;
    // Font size and width are both in pixels here, as wrapping needs them in one unit.
    // PreferredSize measures the text unwrapped.
    c.text = wrap ? WrapText(text, c.fontSize, context.screenRect.width) : text;
    c.alignment = alignment;
    if (outlineWidth > 0) {
        c.outlineWidth = outlineWidth * context.scale;
        c.outlineColor = outlineColor;
        // The rim fades with the text: 0.85 on a caption painted at 0.5 gives 0.425.
        c.outlineColor.a *= c.color.a;
    }
    out.push_back(std::move(c));
}

}  // namespace hb
