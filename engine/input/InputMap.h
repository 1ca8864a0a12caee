#pragma once
// Named axes and buttons and the devices behind them. The default map is documented in
// docs/CONTROLS.md; keep the two in step.
#include <string>
#include <vector>

#include "engine/input/Key.h"

namespace hb {

struct InputAxis {
    std::string name;
    std::vector<Key> negative;  // any of these held pushes towards -1
    std::vector<Key> positive;  // any of these held pushes towards +1
    // Mouse movement: 0 for x, 1 for y, -1 for none; pixels of movement times `mouseScale`.
    int mouseAxis = -1;
    float mouseScale = 0.1f;
    // Controller stick (PadAxis index), -1 for none; values inside `deadZone` read 0.
    int padAxis = -1;
    float padScale = 1.0f;
    float deadZone = 0.2f;
};

struct InputButton {
    std::string name;
    std::vector<Key> keys;
    std::vector<int> mouseButtons;
};

struct InputMap {
    std::vector<InputAxis> axes;
    std::vector<InputButton> buttons;

    [[nodiscard]] static InputMap Default();
    [[nodiscard]] const InputButton* FindButton(std::string_view name) const noexcept;
    // Index into `axes`, or -1.
    [[nodiscard]] int FindAxis(std::string_view name) const noexcept;
};

}  // namespace hb
