/*
 * Builds at most one draw command for the image, starting from the rectangle, clip and alpha in
 * the paint context. A sprite, when set, then insets the rectangle and supplies shape, outline and
 * an extra tint; without one, those fields of the command keep their defaults.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(Image) {
    RegisterEnum<FillMethod>({{"None", FillMethod::None},
                              {"Horizontal", FillMethod::Horizontal},
                              {"Vertical", FillMethod::Vertical},
                              {"Radial360", FillMethod::Radial360}});
    type.Base<UiGraphic>();
    type.Field("sprite", &Image::sprite);
    type.Field("fillMethod", &Image::fillMethod);
    type.Field("fillAmount", &Image::fillAmount);
    type.Field("fillOrigin", &Image::fillOrigin);
}

void Image::Paint(const UiPaintContext& context, std::vector<UiDrawCommand>& out) const {
    UiDrawCommand c;
    c.rect = context.screenRect;
    c.clip = context.clip;
    c.objectId = context.objectId;
    // Clamped here as well as in SetFillAmount, since the field is public and can be written
    // directly.
    c.fillAmount = math::Clamp01(fillAmount);
    c.fillMethod = fillMethod;
    c.fillOrigin = fillOrigin;
    Color tint = PaintedColor(context.alpha);
    const Sprite* s = sprite.Get();
    if (s) {
        tint = MultiplyColors(tint, s->color);
        const float pad = std::clamp(s->padding, 0.0f, 0.5f);
        // The position moves before the size shrinks, as it needs the full width. At x 0, width
        // 100 and padding 0.1, x becomes 10 and the width 80; padding 0.5 leaves no area.
        c.rect.x += c.rect.width * pad;
        c.rect.y += c.rect.height * pad;
        c.rect.width *= 1 - 2 * pad;
        c.rect.height *= 1 - 2 * pad;
        c.shape = s->shape;
        c.points = s->points;
        c.innerRatio = s->innerRatio;
        c.rotation = s->rotation;
        c.outlineWidth = s->outlineWidth * context.scale;
        c.outlineColor = s->outlineColor;
        c.outlineColor.a *= context.alpha;
        const float shorter = std::min(c.rect.width, c.rect.height);
        // A fraction of the shorter side after padding: 0.25 on 80 by 40 gives 10.
        c.cornerRadius = std::clamp(s->cornerRadius, 0.0f, 0.5f) * shorter;
        c.kind = s->shape == SpriteShape::Box          ? UiDrawKind::Rect
                 : s->shape == SpriteShape::RoundedBox ? UiDrawKind::RoundedRect
                                                       : UiDrawKind::Shape;
    }
    c.color = tint;
    // A see-through fill is still sent when it has an outline, which carries its own colour.
    if (c.color.a <= 0 && c.outlineWidth <= 0) return;
    out.push_back(std::move(c));
}

}  // namespace hb
