#include "engine/input/InputMap.h"

namespace hb {

InputMap InputMap::Default() {
    InputMap map;
    // Movement: arrows or WASD, or the left stick. Keys only push the value to ±1 at once;
    // touch play has its own on-screen controls, so no smoothing is wanted here.
    map.axes.push_back({"Horizontal", {Key::LeftArrow, Key::A}, {Key::RightArrow, Key::D}, -1, 0.1f, 0, 1.0f, 0.2f});
    map.axes.push_back({"Vertical", {Key::DownArrow, Key::S}, {Key::UpArrow, Key::W}, -1, 0.1f, 1, 1.0f, 0.2f});
    // Looking: mouse movement (a tenth per pixel), or the right stick.
    map.axes.push_back({"Mouse X", {}, {}, 0, 0.1f, 2, 1.0f, 0.2f});
    map.axes.push_back({"Mouse Y", {}, {}, 1, 0.1f, 3, 1.0f, 0.2f});

    map.buttons.push_back({"Jump", {Key::Space, Key::PadA}, {}});
    map.buttons.push_back({"Fire1", {Key::LeftControl, Key::PadX}, {0}});
    map.buttons.push_back({"Fire2", {Key::LeftAlt, Key::PadY}, {1}});
    map.buttons.push_back({"Pause", {Key::Escape, Key::P, Key::PadStart}, {}});
    map.buttons.push_back({"Submit", {Key::Return, Key::KeypadEnter, Key::PadA}, {}});
    map.buttons.push_back({"Cancel", {Key::Escape, Key::PadB}, {}});
    return map;
}

const InputButton* InputMap::FindButton(std::string_view name) const noexcept {
    for (const auto& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

int InputMap::FindAxis(std::string_view name) const noexcept {
    for (size_t i = 0; i < axes.size(); ++i)
        if (axes[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace hb
