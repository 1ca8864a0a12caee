/*
 * Lists enabled canvases per engine, joining and leaving as they switch on and off, and computes
 * their scale.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/EngineState.h"

namespace hb {

HB_REGISTER(Canvas) {
    type.Base<Component>();
    type.Field("sortOrder", &Canvas::sortOrder);
    type.Field("referenceResolution", &Canvas::referenceResolution);
    type.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

namespace {
struct EnabledCanvases {
    EnabledList<Canvas> list;
};
}  // namespace

EnabledList<Canvas>& Canvas::Enabled(Engine& engine) { return EngineState<EnabledCanvases>(engine).list; }

void Canvas::OnEnable() { m_Listed.Join(Enabled(Engine::Current()), *this); }
void Canvas::OnDisable() { m_Listed.Leave(); }

float Canvas::ScaleFor(Vector2 screenSize) const noexcept {
    // Sizes of zero or less have no usable ratio or logarithm, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    const float wx = std::log2(screenSize.x / referenceResolution.x);
    const float hy = std::log2(screenSize.y / referenceResolution.y);
    const float m = math::Clamp01(matchWidthOrHeight);
    // A 2560x720 screen against 1280x720 gives wx 1 and hy 0; match 0.5 yields 2^0.5, about 1.41.
    return std::exp2(wx + (hy - wx) * m);
}

}  // namespace hb
