#pragma once
// Pointer notices. A component that wants them implements one of the handler interfaces
// below next to `Component`; the UI system finds the first object, from the one under
// the pointer up through its parents, that has an enabled component with the interface,
// and calls every such component of that object.
//
// Pointer ids: -1 - button for mouse buttons (-1 left, -2 right, -3 middle), the finger
// id (0 and up) for touches. The plain cursor is -1.
#include "engine/base/Math.h"

namespace hb {

class SceneObject;

[[nodiscard]] constexpr int MousePointerId(int button) noexcept { return -1 - button; }
inline constexpr int k_CursorPointerId = -1;

struct PointerEvent {
    int pointerId = k_CursorPointerId;
    Vector2 position{0, 0};       // pixels, bottom-left origin
    Vector2 delta{0, 0};          // movement since the last notice of this pointer
    Vector2 pressPosition{0, 0};  // where the pointer went down
    Vector2 scrollDelta{0, 0};    // wheel turns (scroll notices only)
    // The object the notice was found on through the pointer's position at press time.
    SceneObject* pressedObject = nullptr;
    bool dragging = false;
    [[nodiscard]] bool IsMouse() const noexcept { return pointerId < 0; }
    [[nodiscard]] int MouseButton() const noexcept { return pointerId < 0 ? -1 - pointerId : -1; }
};

class UiPressHandler {
public:
    virtual ~UiPressHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class UiClickHandler {
public:
    virtual ~UiClickHandler() = default;
    // Pressed and released over the same object without a drag taken by another one.
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class UiHoverHandler {
public:
    virtual ~UiHoverHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};

class UiDragHandler {
public:
    virtual ~UiDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

class UiScrollHandler {
public:
    virtual ~UiScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& event) = 0;
};

}  // namespace hb
