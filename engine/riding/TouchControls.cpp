/*
 * Shows the touch canvas as soon as the input system reports touch support.
 */
#include "engine/riding/TouchControls.h"

#include "engine/content/TypeRegistry.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace hb {

HB_REGISTER(TouchControls) {
    type.Base<Component>();
    type.Field("canvas", &TouchControls::canvas);
}

void TouchControls::OnStart() {
    if (Canvas* c = canvas.Get()) c->SetShown(Input::TouchSupported());
}

void TouchControls::OnFrame() {
    Canvas* c = canvas.Get();
    // Asked every frame because support may show up after the start; this never hides the canvas.
    if (c && !c->IsEnabled() && Input::TouchSupported()) c->SetShown(true);
}

}  // namespace hb
