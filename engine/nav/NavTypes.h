#pragma once
// Values shared by the navigation facility: area types, area masks, path status and the
// result of a query on the mesh.
#include <cstdint>

#include "engine/base/Math.h"

namespace hb {

// Area types of the mesh. Each is one bit of an agent's area mask (bit = 1 << area), and
// each has a cost per metre that the scene's settings may change.
enum class NavArea : uint8_t {
    Walkable = 0,
    // Crossed only by agents whose mask includes it (the flying ones).
    FlyersOnly = 1,
    // Solid geometry that blocks but is never walked on.
    NotWalkable = 2,
};
inline constexpr int k_NavAreaCount = 3;

using NavAreaMask = int32_t;
inline constexpr NavAreaMask k_AllNavAreas = -1;
inline constexpr NavAreaMask k_WalkableNavAreas = 1 << static_cast<int>(NavArea::Walkable);
[[nodiscard]] constexpr NavAreaMask NavAreaBit(NavArea area) noexcept { return 1 << static_cast<int>(area); }

enum class NavPathStatus : uint8_t {
    // The path reaches the destination.
    PathComplete = 0,
    // The destination cannot be reached: the path ends at the reachable point nearest to it.
    PathPartial = 1,
    // There is no path (no destination, or the agent is off the mesh).
    PathInvalid = 2,
};

struct NavMeshHit {
    Vector3 position{0};
    Vector3 normal{0};
    float distance = 0;
    bool hit = false;
};

// How carefully an agent steers round other agents (the number of velocity samples).
enum class NavAvoidance : uint8_t { None = 0, Low = 1, Medium = 2, Good = 3, High = 4 };

}  // namespace hb
