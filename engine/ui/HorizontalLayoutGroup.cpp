/*
 * Turns a list of child sizes into a row of rectangles, and works out the width such a row needs.
 * Both methods are pure arithmetic on the group's settings and their arguments, and read no scene
 * objects. Arrange measures the whole row first, because the alignment offset depends on its total
 * width, then places the children from left to right.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(UiPadding) {
    type.Field("left", &UiPadding::left);
    type.Field("right", &UiPadding::right);
    type.Field("top", &UiPadding::top);
    type.Field("bottom", &UiPadding::bottom);
}

HB_REGISTER(HorizontalLayoutGroup) {
    type.Base<Component>();
    type.Field("padding", &HorizontalLayoutGroup::padding);
    type.Field("spacing", &HorizontalLayoutGroup::spacing);
    type.Field("childAlignment", &HorizontalLayoutGroup::childAlignment);
    type.Field("controlChildWidth", &HorizontalLayoutGroup::controlChildWidth);
    type.Field("controlChildHeight", &HorizontalLayoutGroup::controlChildHeight);
    type.Field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth);
    type.Field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight);
    type.Field("fitContentWidth", &HorizontalLayoutGroup::fitContentWidth);
}

namespace {

float AlignX(UiAlignment a) noexcept {
    switch (a) {
        case UiAlignment::UpperCenter:
        case UiAlignment::MiddleCenter:
        case UiAlignment::LowerCenter: return 0.5f;
        case UiAlignment::UpperRight:
        case UiAlignment::MiddleRight:
        case UiAlignment::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

// Y grows upwards here: a rectangle's y is its bottom edge, so the upper alignments take all the
// spare height (1) and the lower ones none (0).
float AlignY(UiAlignment a) noexcept {
    switch (a) {
        case UiAlignment::UpperLeft:
        case UiAlignment::UpperCenter:
        case UiAlignment::UpperRight: return 1.0f;
        case UiAlignment::MiddleLeft:
        case UiAlignment::MiddleCenter:
        case UiAlignment::MiddleRight: return 0.5f;
        default: return 0.0f;
    }
}

}  // namespace

// Padding 10 + 10, widths 50, 70 and 30 and spacing 5 give 20 + 150 + 10 = 180. Negative widths
// count as 0, as they do in Arrange.
float HorizontalLayoutGroup::PreferredWidth(const std::vector<Vector2>& childSizes) const noexcept {
    float total = padding.left + padding.right;
    for (const Vector2& s : childSizes) total += std::max(0.0f, s.x);
    if (childSizes.size() > 1) total += spacing * static_cast<float>(childSizes.size() - 1);
    return total;
}

void HorizontalLayoutGroup::Arrange(const Rect& rect, const std::vector<Vector2>& childSizes, std::vector<Rect>& out) const {
    out.clear();
    const size_t n = childSizes.size();
    // Must come before the sums below: n - 1 would wrap round on an unsigned 0, and the share
    // would divide by 0.
    if (n == 0) return;
    const float innerW = rect.width - padding.left - padding.right;
    const float innerH = rect.height - padding.top - padding.bottom;
    const float gaps = spacing * static_cast<float>(n - 1);
    // Width 320 less padding 10 + 10 leaves 300; three children 15 apart leave 270, so each share
    // is 90.
    const float share = std::max(0.0f, (innerW - gaps) / static_cast<float>(n));

    // A child's size and the slot it takes, worked out again in the placing pass so a
    // layout leaves nothing on the heap.
    struct Cell {
        float width, height, slot;
    };
    auto cell = [&](size_t i) {
        Cell c{std::max(0.0f, childSizes[i].x), std::max(0.0f, childSizes[i].y), 0};
        if (controlChildWidth && childForceExpandWidth) c.width = share;
        if (controlChildHeight && childForceExpandHeight) c.height = std::max(0.0f, innerH);
        else if (controlChildHeight) c.height = std::min(c.height, std::max(0.0f, innerH));
        // A slot is never narrower than its child. With a share of 90, a child 50 wide gets a slot
        // of 90 and, when centred, stands 20 in; one 120 wide gets a slot of 120, and the row may
        // outgrow the inner width.
        c.slot = childForceExpandWidth ? std::max(c.width, share) : c.width;
        return c;
    };
    float total = gaps;
    for (size_t i = 0; i < n; ++i) total += cell(i).slot;
    const float ax = AlignX(childAlignment);
    const float ay = AlignY(childAlignment);
    // The spare width is negative when the row is too wide: it then spills out on the right for
    // left alignment, on both sides for centre and on the left for right.
    float x = rect.x + padding.left + (innerW - total) * ax;
    const float bottom = rect.y + padding.bottom;
    for (size_t i = 0; i < n; ++i) {
        const Cell c = cell(i);
        const float cx = x + (c.slot - c.width) * ax;
        const float cy = bottom + (innerH - c.height) * ay;
        out.push_back(Rect{cx, cy, c.width, c.height});
        x += c.slot + spacing;
    }
}

}  // namespace hb
