#pragma once
// An on/off switch. `graphic` (the check mark) shows while on; `onValueChanged` hears the
// new state whenever it changes.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiValueEvent.h"

namespace hb {

class Toggle : public Selectable, public UiClickHandler {
public:
    bool isOn = true;
    Ref<UiGraphic> graphic;
    UiValueEvent<bool> onValueChanged;

    // Changes the state; notices are sent only when it changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) noexcept { isOn = on; }
    void Flip() { SetIsOn(!isOn); }

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override;
    void BeforeChildLayout() override;
};

}  // namespace hb
