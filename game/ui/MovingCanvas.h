#pragma once
// A panel that can be switched on and off and moved to a screen point while it stays on
// screen (the battle's touch input places its confirm buttons with it).
#include "engine/base/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace hb {

class MovingCanvas : public Component {
public:
    Ref<UiRect> content;
    Vector2 offset{0, 0};

    [[nodiscard]] bool canvasEnabled();
    void setCanvasEnabled(bool enabled);
    // Moves the panel to `position` (screen pixels) plus `offset`, kept on screen.
    void TryMove(Vector3 position);

protected:
    void OnCreate() override { setCanvasEnabled(false); }

private:
    Canvas* FindCanvas();
    Ref<Canvas> m_Canvas;
};

}  // namespace hb
