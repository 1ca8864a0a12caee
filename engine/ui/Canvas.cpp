/*
 * Registers the canvas settings, keeps one list of enabled canvases per engine, and works out
 * opening progress and screen scale on demand. Enabling stamps the real time and joins the list.
 * Disabling leaves it, so each switching on starts the opening again from 0.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/EngineState.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(Canvas) {
    type.Base<Component>();
    type.Field("sortOrder", &Canvas::sortOrder);
    type.Field("referenceResolution", &Canvas::referenceResolution);
    type.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    type.Field("openingSeconds", &Canvas::openingSeconds);
}

namespace {
struct EnabledCanvases {
    EnabledList<Canvas> list;
};
}  // namespace

EnabledList<Canvas>& Canvas::Enabled(Engine& engine) { return EngineState<EnabledCanvases>(engine).list; }

void Canvas::OnEnable() {
    m_ShownAt = Time::RealTimeSinceStartup();
    m_Listed.Join(Enabled(Engine::Current()), *this);
}
void Canvas::OnDisable() { m_Listed.Leave(); }

float Canvas::OpeningProgress() const noexcept {
    if (openingSeconds <= 0) return 1;
    return math::Clamp01(static_cast<float>((Time::RealTimeSinceStartup() - m_ShownAt) / openingSeconds));
}

float Canvas::ScaleFor(Vector2 screenSize) const noexcept {
    // The log of a zero or negative ratio gives no usable factor, so such sizes fall back to scale
    // 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    const float wx = std::log2(screenSize.x / referenceResolution.x);
    const float hy = std::log2(screenSize.y / referenceResolution.y);
    const float m = math::Clamp01(matchWidthOrHeight);
    // With reference 1280x720, a 2560x720 screen and match 0.5, wx is 1 and hy is 0, giving 2^0.5,
    // about 1.41.
    return std::exp2(wx + (hy - wx) * m);
}

}  // namespace hb
