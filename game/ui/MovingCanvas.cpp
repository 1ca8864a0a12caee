#include "game/ui/MovingCanvas.h"

#include "engine/content/TypeRegistry.h"
#include "engine/display/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiSystem.h"

namespace hb {

HB_REGISTER(MovingCanvas) {
    type.Base<Component>();
    type.Field("content", &MovingCanvas::content);
    type.Field("offset", &MovingCanvas::offset);
}

Canvas* MovingCanvas::FindCanvas() {
    if (!m_Canvas) m_Canvas = GetComponent<Canvas>();
    return m_Canvas.Get();
}

bool MovingCanvas::canvasEnabled() {
    Canvas* canvas = FindCanvas();
    return canvas && canvas->IsEnabled();
}

void MovingCanvas::setCanvasEnabled(bool enabled) {
    if (Canvas* canvas = FindCanvas()) canvas->SetEnabled(enabled);
}

void MovingCanvas::TryMove(Vector3 position) {
    UiRect* rect = content.Get();
    if (!rect) return;
    // A panel switched on for the first time has never been laid out: the move is made
    // from its last layout, so lay it out now rather than move it from nowhere.
    if (rect->ScreenRect().width <= 0 && canvasEnabled()) {
        Engine* engine = Engine::CurrentOrNull();
        if (UiSystem* ui = engine ? engine->GetSystem<UiSystem>() : nullptr) ui->Refresh();
    }
    const Rect r = rect->ScreenRect();
    const float w = r.width;
    const float h = r.height;
    float x = position.x + offset.x;
    float y = position.y + offset.y;
    const auto screenWidth = static_cast<float>(Screen::Width());
    const auto screenHeight = static_cast<float>(Screen::Height());
    // The far-edge tests measure a rectangle that starts at the point, so a point within
    // one and a half widths of the right edge lands half a width from it.
    if (x < w / 2) x = w / 2;
    if (x + w > screenWidth - w / 2) x = screenWidth - w / 2;
    if (y < h / 2) y = h / 2;
    if (y + h > screenHeight - h / 2) y = screenHeight - h / 2;
    rect->MovePivotToScreenPoint({x, y});
}

}  // namespace hb
