#pragma once
// Drag notices of a widget as events, for code that wants them without implementing the
// drag handler itself: begin, each move, and end, with the pointer's position and delta.
#include "engine/base/Event.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiPointer.h"

namespace hb {

class UiDragNotices : public UiElement, public UiDragHandler {
public:
    UiDragNotices() noexcept : UiElement(UiKind::Other) {}

    Event<const PointerEvent&> dragBegan;
    Event<const PointerEvent&> dragged;
    Event<const PointerEvent&> dragEnded;

    void OnBeginDrag(const PointerEvent& event) override { dragBegan.Raise(event); }
    void OnDrag(const PointerEvent& event) override { dragged.Raise(event); }
    void OnEndDrag(const PointerEvent& event) override { dragEnded.Raise(event); }
};

}  // namespace hb
