#pragma once
// A ribbon of recent positions behind a moving object: a point is added whenever the
// object has moved far enough, and points older than `time` fall off the end. The
// renderer draws the list as a strip whose width and colour run from start to end.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace hb {

struct TrailPoint {
    Vector3 position{0};
    double bornAt = 0;  // scaled game time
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

protected:
    void OnEnable() override;
    void OnLateFrame() override;

private:
    std::vector<TrailPoint> m_Points;
};

}  // namespace hb
