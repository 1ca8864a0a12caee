/*
 * Flips a switch on click or submit, tells listeners and keeps the check mark's visibility in
 * step.
 */
#include "engine/ui/Toggle.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(Toggle) {
    type.Base<Selectable>();
    type.Field("isOn", &Toggle::isOn);
    type.Field("graphic", &Toggle::graphic);
    type.Field("onValueChanged", &Toggle::onValueChanged);
    type.Method("SetIsOn", &Toggle::SetIsOn);
    type.Method("Flip", &Toggle::Flip);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    if (UiGraphic* g = graphic.Get()) g->SetHiddenByOwner(!isOn);
    onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) { OnSubmit(); }

// Clicks come through here too, so both inputs share one check.
void Toggle::OnSubmit() {
    if (IsActiveAndEnabled() && IsInteractable()) Flip();
}

// Catches changes that bypass SetIsOn, such as SetIsOnWithoutNotify, which leaves the graphic
// alone.
void Toggle::BeforeChildLayout() {
    if (UiGraphic* g = graphic.Get()) g->SetHiddenByOwner(!isOn);
}

}  // namespace hb
