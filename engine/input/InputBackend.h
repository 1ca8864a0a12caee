#pragma once
// A source of device events. Once per frame, at frame step 1, the input system asks the
// backend to report everything that happened since the last frame into the state.
#include "engine/input/InputState.h"

namespace hb {

class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual void Poll(InputState& state) = 0;
};

// Nothing ever happens; headless runs without a script.
class NullInputBackend final : public InputBackend {
public:
    void Poll(InputState&) override {}
};

}  // namespace hb
