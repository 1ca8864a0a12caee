#include "engine/anim/Trail.h"

#include <algorithm>

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(Trail) {
    type.Base<Component>();
    type.Field("time", &Trail::time);
    type.Field("minVertexDistance", &Trail::minVertexDistance);
    type.Field("startWidth", &Trail::startWidth);
    type.Field("endWidth", &Trail::endWidth);
    type.Field("startColour", &Trail::startColour);
    type.Field("endColour", &Trail::endColour);
    type.Field("emitting", &Trail::emitting);
    type.Method("Clear", &Trail::Clear);
}

void Trail::OnEnable() { m_Points.clear(); }

void Trail::OnLateFrame() {
    const double now = Time::GameTime();
    std::erase_if(m_Points, [&](const TrailPoint& p) { return now - p.bornAt > time; });
    if (!emitting) return;
    const Vector3 here = GetTransform().Position();
    if (m_Points.empty() || glm::distance(m_Points.back().position, here) >= minVertexDistance)
        m_Points.push_back({here, now});
}

float Trail::AgeFraction(const TrailPoint& point) const {
    if (!(time > 0)) return 1;
    return math::Clamp01(static_cast<float>((Time::GameTime() - point.bornAt) / time));
}

float Trail::WidthAt(const TrailPoint& point) const { return math::Lerp(startWidth, endWidth, AgeFraction(point)); }

Color Trail::ColourAt(const TrailPoint& point) const { return math::Lerp(startColour, endColour, AgeFraction(point)); }

}  // namespace hb
