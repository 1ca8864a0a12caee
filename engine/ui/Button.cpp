/*
 * Registers the button and sends pointer clicks through Press, which ignores them while it is
 * switched off or not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(Button) {
    type.Base<Selectable>();
    type.Field("onClick", &Button::onClick);
    type.Method("Press", &Button::Press);
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace hb
