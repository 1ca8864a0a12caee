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
};

}  // namespace hb
