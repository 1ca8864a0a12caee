#pragma once
// A control that does something when clicked, tapped or submitted from the keyboard.
// `onClick` holds the designer's wired calls and, after them, the actions code adds
// (AddAction); RemoveAllActions drops every code action and keeps the designer's calls.
#include "engine/content/WiredEvent.h"
#include "engine/ui/Selectable.h"

namespace hb {

class Button : public Selectable, public UiClickHandler {
public:
    WiredEvent onClick;

    // Clicks the button as a press would: nothing happens while it is not interactable
    // or switched off.
    void Press();

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override { Press(); }
};

}  // namespace hb
