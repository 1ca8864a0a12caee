/*
 * Scrolls a content rectangle behind a viewport. Drag, wheel, normalised position and scrolling to
 * a target each work out a wanted shift in canvas units and pass it to MoveContent. That one place
 * applies the axis switches and the edge limits, moves the content and sends onValueChanged.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(ScrollView) {
    type.Base<Component>();
    type.Field("content", &ScrollView::content);
    type.Field("horizontal", &ScrollView::horizontal);
    type.Field("vertical", &ScrollView::vertical);
    type.Field("scrollSensitivity", &ScrollView::scrollSensitivity);
    type.Field("onValueChanged", &ScrollView::onValueChanged);
}

Rect ScrollView::Viewport() const {
    const UiRect* own = Owner().GetComponentInParent<UiRect>();
    return own ? own->CanvasRect() : Rect{};
}

Vector2 ScrollView::NormalizedPosition() const {
    const UiRect* c = content.Get();
    if (!c) return {0, 0};
    const Rect view = Viewport();
    const Rect r = c->CanvasRect();
    const float rangeX = r.width - view.width;
    const float rangeY = r.height - view.height;
    // With content 1000 wide in a view of 300 the range is 700, so content lying 350 left of the
    // view's edge gives 0.5. An axis with nothing to scroll gives 0 instead of dividing by zero.
    return {rangeX > 0 ? math::Clamp01((view.x - r.x) / rangeX) : 0.0f,
            rangeY > 0 ? math::Clamp01((view.y - r.y) / rangeY) : 0.0f};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    const UiRect* c = content.Get();
    if (!c) return;
    const Rect view = Viewport();
    const Rect r = c->CanvasRect();
    // The inverse of NormalizedPosition: finds where the content's edge must lie, then asks for
    // the difference. MoveContent still ignores an axis that is switched off.
    const float wantX = view.x - math::Clamp01(position.x) * std::max(0.0f, r.width - view.width);
    const float wantY = view.y - math::Clamp01(position.y) * std::max(0.0f, r.height - view.height);
    MoveContent({wantX - r.x, wantY - r.y});
}

void ScrollView::MoveContent(Vector2 canvasDelta) {
    UiRect* c = content.Get();
    if (!c) return;
    const Rect view = Viewport();
    const Rect r = c->CanvasRect();
    Vector2 shift{0, 0};
    if (horizontal) {
        // The content's left edge may lie between lo and view.x. For a view at 0, 300 wide, and
        // content 1000 wide, lo is -700, so content at -600 asked to move -240 moves only -100.
        // Content narrower than the view has lo equal to view.x and stays at that edge.
        const float lo = view.x - std::max(0.0f, r.width - view.width);
        shift.x = std::clamp(r.x + canvasDelta.x, lo, view.x) - r.x;
    }
    if (vertical) {
        const float lo = view.y - std::max(0.0f, r.height - view.height);
        shift.y = std::clamp(r.y + canvasDelta.y, lo, view.y) - r.y;
    }
    // A move wholly stopped by the edges or the axis switches sends no notice.
    if (shift == Vector2{0, 0}) return;
    c->anchoredPosition += shift;
    Rect moved = r;
    moved.x += shift.x;
    moved.y += shift.y;
    // Stores the moved rectangle at once, beside the anchored position, so the notice below
    // reports the new position without waiting for a layout.
    c->SetLayoutResult(c->ParentCanvasRect(), moved, c->CanvasScale());
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollView::ScrollIntoView(const UiRect& target) {
    const Rect view = Viewport();
    const Rect t = target.CanvasRect();
    Vector2 shift{0, 0};
    // Past the right edge, the larger of two negative shifts is the shorter move. In a view from 0
    // to 300, a target at 250, 100 wide, shifts by -50; one at 50, 400 wide, also shifts by -50,
    // which lines up its left edge rather than pushing it out of view.
    if (t.x < view.x) shift.x = view.x - t.x;
    else if (t.x + t.width > view.x + view.width) shift.x = std::max(view.x - t.x, view.x + view.width - t.x - t.width);
    if (t.y < view.y) shift.y = view.y - t.y;
    else if (t.y + t.height > view.y + view.height)
        shift.y = std::max(view.y - t.y, view.y + view.height - t.y - t.height);
    MoveContent(shift);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const UiRect* c = content.Get();
    // Pointer movement is divided by the canvas scale so the content keeps pace with the pointer:
    // 30 pixels at scale 1.5 are 20 units. Scale 1 stands in when there is no usable one.
    const float scale = c && c->CanvasScale() > 0 ? c->CanvasScale() : 1.0f;
    MoveContent(event.delta / scale);
}

void ScrollView::OnScroll(const PointerEvent& event) {
    Vector2 d = event.scrollDelta;
    // A sideways list scrolls with the ordinary wheel too: turned down (towards the user),
    // it goes on to what lies to the right, as a wheel turned down goes on down a page.
    if (!vertical && horizontal && d.x == 0) d = {-d.y, 0};
    // The content moves against the scroll direction: in a sideways list a wheel delta of -1 in y
    // becomes 1 in x, and at sensitivity 20 the content moves 20 units left.
    MoveContent({-d.x * scrollSensitivity, -d.y * scrollSensitivity});
}

}  // namespace hb
