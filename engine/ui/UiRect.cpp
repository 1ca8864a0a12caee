/*
 * Computes a rectangle from its parent's and keeps the last layout result in canvas units and
 * pixels. SetLayoutResult stores that result, and SetSize and MovePivotToScreenPoint work back
 * from it to the offsets. Both therefore depend on a layout having run.
 */
#include "engine/ui/UiRect.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(UiRect) {
    type.Base<Component>();
    type.Field("anchorMin", &UiRect::anchorMin);
    type.Field("anchorMax", &UiRect::anchorMax);
    type.Field("pivot", &UiRect::pivot);
    type.Field("anchoredPosition", &UiRect::anchoredPosition);
    type.Field("sizeOffset", &UiRect::sizeOffset);
}

// In a parent 200 wide at x 0, with pivot 0.5, both anchors at 0.5 and size offset 100 give x 50,
// width 100. Anchors 0 and 1 with offset -20 give x 10, width 180.
Rect UiRect::Compute(const Rect& parent) const noexcept {
    const float x0 = parent.x + anchorMin.x * parent.width;
    const float x1 = parent.x + anchorMax.x * parent.width;
    const float y0 = parent.y + anchorMin.y * parent.height;
    const float y1 = parent.y + anchorMax.y * parent.height;
    const float w = (x1 - x0) + sizeOffset.x;
    const float h = (y1 - y0) + sizeOffset.y;
    const float px = x0 + (x1 - x0) * pivot.x + anchoredPosition.x;
    const float py = y0 + (y1 - y0) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

bool UiRect::TakesAnimatedValue(AnimatedValue value) const noexcept {
    return value == AnimatedValue::AnchoredPositionX || value == AnimatedValue::AnchoredPositionY;
}

void UiRect::SetAnimatedValue(AnimatedValue value, float amount) noexcept {
    if (value == AnimatedValue::AnchoredPositionX) anchoredPosition.x = amount;
    else if (value == AnimatedValue::AnchoredPositionY) anchoredPosition.y = amount;
}

// Subtracts the anchor span: size 150 with anchors 0 and 1 in a parent 200 wide stores -50. The
// cached rectangles change only at the next layout.
void UiRect::SetSize(Vector2 size) noexcept {
    sizeOffset.x = size.x - (anchorMax.x - anchorMin.x) * m_ParentRect.width;
    sizeOffset.y = size.y - (anchorMax.y - anchorMin.y) * m_ParentRect.height;
}

void UiRect::MovePivotToScreenPoint(Vector2 screenPoint) noexcept {
    const float scale = m_Scale > 0 ? m_Scale : 1;
    const Vector2 pivotNow{m_ScreenRect.x + m_ScreenRect.width * pivot.x, m_ScreenRect.y + m_ScreenRect.height * pivot.y};
    // Converts pixels to canvas units: at scale 2, a 30 pixel move adds 15.
    anchoredPosition += (screenPoint - pivotNow) / scale;
    // Keep the cached rectangles true until the next layout.
    const Vector2 shift = (screenPoint - pivotNow) / scale;
    // Without this, a second call before the next layout would measure from the old pivot and add
    // the first shift again.
    m_CanvasRect.x += shift.x;
    m_CanvasRect.y += shift.y;
    m_ScreenRect.x = m_CanvasRect.x * scale;
    m_ScreenRect.y = m_CanvasRect.y * scale;
}

void UiRect::Stretch() noexcept {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeOffset = {0, 0};
}

void UiRect::SetLayoutResult(const Rect& parent, const Rect& canvasRect, float scale) noexcept {
    m_ParentRect = parent;
    m_CanvasRect = canvasRect;
    m_Scale = scale;
    m_ScreenRect = {canvasRect.x * scale, canvasRect.y * scale, canvasRect.width * scale, canvasRect.height * scale};
}

}  // namespace hb
