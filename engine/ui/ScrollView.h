#pragma once
// A window onto a larger `content` rectangle (a child of this object). The scroll view's
// own rectangle is the viewport: everything under it is clipped to it. Dragging moves the
// content with the pointer, the wheel moves it by `scrollSensitivity` canvas units a notch;
// the content never leaves the viewport's edges. A drag that starts on a button inside
// takes the press from the button, so scrolling never clicks. The keyboard or controller
// selection moved onto a control inside scrolls that control into view (UiSystem).
//
// The scroll position is normalised: x 0 shows the content's left edge, 1 its right edge;
// y 0 shows its bottom, 1 its top.
#include "engine/ui/UiElement.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiValueEvent.h"

namespace hb {

class ScrollView : public UiElement, public UiDragHandler, public UiScrollHandler {
public:
    ScrollView() noexcept : UiElement(UiKind::ScrollView) {}

    Ref<UiRect> content;
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 20;  // canvas units per wheel notch
    UiValueEvent<Vector2> onValueChanged;

    [[nodiscard]] Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    // Moves the content by `canvasDelta` (canvas units), kept inside the viewport's edges.
    void MoveContent(Vector2 canvasDelta);
    // Moves the content the least that brings `target` (a rectangle inside it) wholly into
    // the viewport, or as much of it as fits.
    void ScrollIntoView(const UiRect& target);
    // The viewport in canvas units, as of the latest layout.
    [[nodiscard]] Rect Viewport() const;

    void OnBeginDrag(const PointerEvent&) override {}
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override {}
    void OnScroll(const PointerEvent& event) override;
};

}  // namespace hb
