#pragma once
// The rectangle of a UI object inside its parent's rectangle, in canvas units (reference
// pixels; the canvas scales them to the screen).
//
// The anchors are fractions of the parent rectangle (0,0 its bottom-left corner, 1,1 its
// top-right). When both anchors coincide the rectangle has the size `sizeOffset` and its
// pivot sits `anchoredPosition` away from the anchor point; when they differ the
// rectangle stretches with the parent and `sizeOffset` is added to the span between them.
// The pivot (fractions of the rectangle itself) is the point the position refers to.
//
// The computed rectangles are those of the last layout (each frame at step 6, or when
// `UiSystem::Refresh` runs). An object without a UiRect fills its parent's rectangle.
// The object's Transform plays no part in UI layout. Clips move `anchoredPosition` through
// their "anchoredPosition.x" and "anchoredPosition.y" channels.
#include "engine/base/AnimatedValues.h"
#include "engine/base/Math.h"
#include "engine/ui/UiElement.h"

namespace hb {

class UiRect : public UiElement, public AnimatedValues {
public:
    UiRect() noexcept : UiElement(UiKind::Rect) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeOffset{100, 100};

    // This rectangle inside `parent` by the fields above (canvas units).
    [[nodiscard]] Rect Compute(const Rect& parent) const noexcept;

    // Results of the last layout.
    [[nodiscard]] Rect CanvasRect() const noexcept { return m_CanvasRect; }
    [[nodiscard]] Rect ScreenRect() const noexcept { return m_ScreenRect; }
    [[nodiscard]] Rect ParentCanvasRect() const noexcept { return m_ParentRect; }
    // Screen pixels per canvas unit.
    [[nodiscard]] float CanvasScale() const noexcept { return m_Scale; }
    [[nodiscard]] bool ContainsScreenPoint(Vector2 screenPoint) const noexcept { return m_ScreenRect.Contains(screenPoint); }
    [[nodiscard]] Vector2 Size() const noexcept { return {m_CanvasRect.width, m_CanvasRect.height}; }

    // Sets `sizeOffset` so the rectangle gets `size` (canvas units) in the current parent.
    void SetSize(Vector2 size) noexcept;
    // Moves the rectangle so its pivot lands on `screenPoint`.
    void MovePivotToScreenPoint(Vector2 screenPoint) noexcept;
    // The anchors and offsets that make the rectangle fill its parent exactly.
    void Stretch() noexcept;

    [[nodiscard]] bool TakesAnimatedValue(AnimatedValue value) const noexcept override;
    void SetAnimatedValue(AnimatedValue value, float amount) noexcept override;

    // Set by the layout pass.
    void SetLayoutResult(const Rect& parent, const Rect& canvasRect, float scale) noexcept;

private:
    Rect m_ParentRect;
    Rect m_CanvasRect;
    Rect m_ScreenRect;
    float m_Scale = 1;
};

}  // namespace hb
