#pragma once
// Shows the touch stick and jump button only on touch screens: the canvas stays hidden
// until the device reports a touch, then stays up.
#include "engine/base/Component.h"
#include "engine/content/Reflect.h"

namespace hb {

class Canvas;

class TouchControls final : public Component {
    HB_REFLECT(TouchControls)

public:
    Ref<Canvas> canvas;

protected:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace hb
