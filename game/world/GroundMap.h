#pragma once
// The strips painted on a floor that is one flat collider (a course's field under its dirt
// paths, the village's grass under its lanes): the floor keeps a single shape for the
// horse to run on, and the hooves and the dust read the strip under them from here.
// A strip runs from `from` to `to` in the floor's own x, z (its transform's scale applies,
// as it does to the floor's mesh), `width` across, with square ends: the footprint of a
// box laid along it; a `round` strip ends in half discs instead (one whose ends meet is a
// disc: a round yard, a village green).
#include <optional>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/content/Reflect.h"
#include "game/world/GroundSurface.h"

namespace hb {

struct GroundStrip {
    HB_REFLECT(GroundStrip)
    Vector2 from{0};
    Vector2 to{0};
    float width = 1;
    Ground ground = Ground::Dust;
    bool round = false;
};

class GroundMap final : public Component {
    HB_REFLECT(GroundMap)

public:
    std::vector<GroundStrip> strips;

    // The ground of the last listed strip under a world point; nothing off every strip.
    [[nodiscard]] std::optional<Ground> GroundAt(const Vector3& point) const;
};

}  // namespace hb
