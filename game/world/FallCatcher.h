#pragma once
// Catches whatever leaves the world. Below the lowest point of the scenery (less `margin`)
// nothing can land again, whatever its speed or the side it went over, so the test is a
// height, not a volume that a fast body might pass beside or through. The horse being
// ridden raises `fell` once (a scene wires its fade and reload there); any other dynamic
// body down there is switched off, so nothing falls for ever.
//
// The scenery's lowest point is measured when the catcher starts and again every second,
// so pieces laid at run time (a course's road) count.
#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "engine/content/WiredEvent.h"

namespace hb {

class FallCatcher final : public Component {
    HB_REFLECT(FallCatcher)

public:
    float margin = 2;  // metres below the lowest scenery
    WiredEvent fell;

    // The height below which a body counts as gone; none in a world without scenery.
    [[nodiscard]] bool HasFloor() const noexcept { return m_HasFloor; }
    [[nodiscard]] float CatchHeight() const noexcept { return m_CatchHeight; }
    [[nodiscard]] bool RiderFell() const noexcept { return m_RiderFell; }

protected:
    void OnFrame() override;

private:
    void Measure();

    static constexpr float k_MeasureEvery = 1;  // seconds of game time
    float m_SinceMeasured = k_MeasureEvery;
    float m_CatchHeight = 0;
    bool m_HasFloor = false;
    bool m_RiderFell = false;
};

}  // namespace hb
