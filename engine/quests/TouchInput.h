#pragma once
// The touch-controls layer's queries. A name answers for the on-screen buttons of that
// name (TouchButton) and for the input map's button of that name, so "Fire2" is the right
// mouse button, Left Alt, the controller's Y or the on-screen "Interact" button alike.
// A name that is neither is warned about once and reads false.
#include <string_view>

namespace hb {

class TouchInput {
public:
    // True only in the frame in which the button went down.
    [[nodiscard]] static bool GetButtonDown(std::string_view buttonName);
    // Held down now.
    [[nodiscard]] static bool GetButton(std::string_view buttonName);
};

}  // namespace hb
