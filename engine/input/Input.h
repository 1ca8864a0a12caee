#pragma once
// What the game asks about the player's devices. Everything reads the state sampled at
// the start of the frame (frame step 1), so every component sees the same answers for the
// whole frame. Screen positions are pixels with the origin at the bottom-left, y up.
//
// Without an installed input system every query answers "nothing pressed".
#include <string_view>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/input/Key.h"

namespace hb {

class Input {
public:
    // Named axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y"). Keys and sticks give
    // -1..1; the mouse axes give movement this frame. Fails with an argument error for a
    // name the map does not have, so a misspelt name is found at once, not read as 0.
    [[nodiscard]] static float GetAxis(std::string_view axisName);
    [[nodiscard]] static float GetAxisRaw(std::string_view axisName) { return GetAxis(axisName); }

    // Named buttons ("Jump", "Fire1", "Fire2", "Pause", "Submit", "Cancel"): held, went
    // down this frame, went up this frame. Unknown names fail as for axes.
    [[nodiscard]] static bool GetButton(std::string_view buttonName);
    [[nodiscard]] static bool GetButtonDown(std::string_view buttonName);
    [[nodiscard]] static bool GetButtonUp(std::string_view buttonName);

    [[nodiscard]] static bool GetKey(Key key);
    [[nodiscard]] static bool GetKeyDown(Key key);
    [[nodiscard]] static bool GetKeyUp(Key key);
    // Any key or mouse button held / gone down this frame.
    [[nodiscard]] static bool AnyKey();
    [[nodiscard]] static bool AnyKeyDown();

    [[nodiscard]] static bool MousePresent();
    [[nodiscard]] static Vector2 MousePosition();
    [[nodiscard]] static Vector2 MouseDelta();
    // Wheel turns this frame; y positive away from the player.
    [[nodiscard]] static Vector2 MouseScrollDelta();
    // Buttons: 0 left, 1 right, 2 middle.
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);

    [[nodiscard]] static bool TouchSupported();
    [[nodiscard]] static int TouchCount();
    // The index-th finger on the screen this frame, in order of touching down. Fails with
    // an index error outside 0..TouchCount()-1.
    [[nodiscard]] static Touch GetTouch(int index);
    [[nodiscard]] static const std::vector<Touch>& Touches();

    // Text typed this frame (UTF-8), for text fields.
    [[nodiscard]] static std::string_view InputString();

    // The state behind the facade; backends write it and tests may look at it.
    [[nodiscard]] static InputState& State();
};

}  // namespace hb
