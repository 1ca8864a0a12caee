#pragma once
// Places the object's active children side by side, left to right, inside its rectangle
// less `padding`, `spacing` apart. A child's own size is what its rectangle would be in
// the group's; `controlChildWidth`/`Height` let the group set it instead (the full inner
// height, or equal shares of the width with `childForceExpandWidth`). Without control,
// `childForceExpandWidth` spreads the children over equal slots. The row as a whole sits
// by `childAlignment`. With `fitContentWidth` the group's own width becomes the row's,
// so a scroll view's content grows with its buttons. Children being destroyed, switched
// off, or without a UiRect are left out.
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiTypes.h"

namespace hb {

struct UiPadding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

class HorizontalLayoutGroup : public UiElement {
public:
    HorizontalLayoutGroup() noexcept : UiElement(UiKind::LayoutGroup) {}

    UiPadding padding;
    float spacing = 0;
    UiAlignment childAlignment = UiAlignment::UpperLeft;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool fitContentWidth = false;

    // The width that holds every child of the given sizes, padding included.
    [[nodiscard]] float PreferredWidth(const std::vector<Vector2>& childSizes) const noexcept;
    // Child rectangles (canvas units) inside `rect` for children of the given sizes.
    void Arrange(const Rect& rect, const std::vector<Vector2>& childSizes, std::vector<Rect>& out) const;
};

}  // namespace hb
