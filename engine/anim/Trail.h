#pragma once
// A ribbon of recent positions behind a moving object: a point is added whenever the
// object has moved far enough, and points older than `time` fall off the end. The
// renderer draws the list as a strip whose width and colour run from start to end.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/EnabledList.h"
#include "engine/base/Math.h"

namespace hb {

struct TrailPoint {
    Vector3 position{0};
    double bornAt = 0;  // scaled game time
};

// One piece of the drawn strip: a unit quad (x and y from -0.5 to 0.5, facing -z) placed
// by `model` so that it spans two neighbouring points, as wide as the trail is there, and
// faces the eye.
struct TrailSegment {
    Matrix4 model{1.0f};
    Color colour;
};

class Trail : public Component {
public:
    float time = 1;                 // seconds a point lives
    float minVertexDistance = 0.1f;  // metres between points
    float startWidth = 0.2f;
    float endWidth = 0;
    Color startColour = Color::White();
    Color endColour{1, 1, 1, 0};
    bool emitting = true;

    void Clear() { m_Points.clear(); }
    // Oldest first; the newest is the object's position at the last frame.
    [[nodiscard]] const std::vector<TrailPoint>& Points() const noexcept { return m_Points; }
    // Fraction of its life a point has used (0 new, 1 about to go).
    [[nodiscard]] float AgeFraction(const TrailPoint& point) const;
    [[nodiscard]] float WidthAt(const TrailPoint& point) const;
    [[nodiscard]] Color ColourAt(const TrailPoint& point) const;
    // The strip as seen from `eye`: one segment between each two points, and a last one up
    // to the object's present position, so the ribbon never lags behind its object.
    void BuildSegments(Vector3 eye, std::vector<TrailSegment>& out) const;

protected:
    // Room for a point a frame over `time` at 60 frames a second is taken when the trail
    // is made (for a pooled effect, when its pool grows), not on its first flights.
    void OnCreate() override;
    // Final: the renderer's list is joined here.
    void OnEnable() final;
    void OnDisable() final;
    void OnLateFrame() override;

private:
    std::vector<TrailPoint> m_Points;
    ListPlace<Trail> m_Listed;
};

}  // namespace hb
