/*
 * Switches the component on or off with its scheme, calling SetEnabled only when the state really
 * changes.
 */
#include "game/battle/input/InputScheme.h"

namespace hb {

void InputScheme::Activate(InputScheme*) {
    if (!IsEnabled()) SetEnabled(true);
}

void InputScheme::Deactivate(InputScheme*) {
    if (IsEnabled()) SetEnabled(false);
}

}  // namespace hb
