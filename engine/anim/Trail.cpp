/*
 * Records where a moving object has been and turns that history into quads that face the eye. Each
 * late frame drops the points that have outlived `time`, then may add the object's present
 * position, so the list stays ordered from oldest to newest. BuildSegments leaves that list
 * unchanged and treats the present position as a temporary last point, so it can be called again
 * for another eye.
 */
#include "engine/anim/Trail.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/GraphicsLists.h"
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

void Trail::OnCreate() {
    constexpr float k_FramesPerSecond = 60;
    constexpr float k_MostRoom = 256;
    // A `time` of 1 reserves 62 points. The cap limits a very long `time` to 258 up front; beyond
    // that the vector grows during play.
    m_Points.reserve(static_cast<size_t>(std::clamp(std::ceil(time * k_FramesPerSecond), 0.0f, k_MostRoom)) + 2);
}

void Trail::OnEnable() {
    m_Listed.Join(CurrentGraphicsLists().trails, *this);
    // Points from before a disable would be joined to the new position by one long streak.
    m_Points.clear();
}
void Trail::OnDisable() { m_Listed.Leave(); }

void Trail::OnLateFrame() {
    const double now = Time::GameTime();
    // Runs before the `emitting` test so that a trail that stopped emitting still runs out.
    std::erase_if(m_Points, [&](const TrailPoint& p) { return now - p.bornAt > time; });
    if (!emitting) return;
    const Vector3 here = GetTransform().Position();
    // Measured from the last kept point, not the last frame, so slow movement adds up until it
    // earns a point.
    if (m_Points.empty() || glm::distance(m_Points.back().position, here) >= minVertexDistance)
        m_Points.push_back({here, now});
}

float Trail::AgeFraction(const TrailPoint& point) const {
    // Avoids dividing by zero; such a point counts as fully aged and takes the end width and
    // colour.
    if (!(time > 0)) return 1;
    return math::Clamp01(static_cast<float>((Time::GameTime() - point.bornAt) / time));
}

float Trail::WidthAt(const TrailPoint& point) const { return math::Lerp(startWidth, endWidth, AgeFraction(point)); }

Color Trail::ColourAt(const TrailPoint& point) const { return math::Lerp(startColour, endColour, AgeFraction(point)); }

void Trail::BuildSegments(Vector3 eye, std::vector<TrailSegment>& out) const {
    out.clear();
    if (m_Points.empty()) return;
    const TrailPoint head{GetTransform().Position(), Time::GameTime()};
    const size_t count = m_Points.size() + 1;
    auto at = [&](size_t i) -> const TrailPoint& { return i < m_Points.size() ? m_Points[i] : head; };
    for (size_t i = 0; i + 1 < count; ++i) {
        const TrailPoint& a = at(i);
        const TrailPoint& b = at(i + 1);
        const Vector3 along = b.position - a.position;
        const float length = glm::length(along);
        // Neighbours that coincide, as when the object rests on its newest point, give no
        // direction to divide out.
        if (length < 1e-5f) continue;
        const Vector3 mid = (a.position + b.position) * 0.5f;
        const Vector3 dir = along / length;
        // The width runs across the segment and across the line of sight; seen end-on
        // there is nothing to draw.
        const Vector3 side = glm::cross(dir, eye - mid);
        const float sideLength = glm::length(side);
        if (sideLength < 1e-6f) continue;
        const Vector3 across = side / sideLength;
        const float width = (WidthAt(a) + WidthAt(b)) * 0.5f;
        if (!(width > 0)) continue;
        TrailSegment segment;
        // Columns: x along the segment, y across it, z = x × y, which points away from the
        // eye, so the quad's -z face looks at it (and the basis stays right-handed).
        segment.model[0] = Vector4(dir * length, 0);
        segment.model[1] = Vector4(across * width, 0);
        segment.model[2] = Vector4(glm::cross(dir, across), 0);
        segment.model[3] = Vector4(mid, 1);
        segment.colour = math::Lerp(ColourAt(a), ColourAt(b), 0.5f);
        out.push_back(segment);
    }
}

}  // namespace hb
