#pragma once
// One way of playing (touch, keyboard and mouse). The switcher keeps exactly one enabled.
#include "engine/base/Component.h"

namespace hb {

class InputScheme : public Component {
public:
    [[nodiscard]] virtual bool shouldActivate() const = 0;
    [[nodiscard]] virtual bool isDefault() const = 0;
    virtual void Activate(InputScheme* previous);
    virtual void Deactivate(InputScheme* next);
    // A scheme switched on during the frame walk joins the next walk; the switcher lets it
    // read the frame that switched it on, so the key that caused the switch is not lost.
    // (A scheme not yet started reads from its first walk on.)
    void ReadSwitchingFrame() {
        if (HasStarted()) OnFrame();
    }

protected:
    void OnFrame() override = 0;
};

}  // namespace hb
