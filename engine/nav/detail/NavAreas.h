#pragma once
// How the area types travel through Recast and Detour. Internal to engine/nav.
//   rasterised cells carry area + 1, because Recast reads 0 as "not walkable";
//   mesh polygons carry the area itself and the flag 1 << area;
//   a query filter includes the flags of an agent's area mask.
#include "engine/nav/NavTypes.h"

namespace hb::nav_detail {

[[nodiscard]] constexpr unsigned char RasterArea(NavArea area) noexcept {
    return area == NavArea::NotWalkable ? 0 : static_cast<unsigned char>(static_cast<int>(area) + 1);
}
[[nodiscard]] constexpr unsigned char MeshArea(unsigned char rasterArea) noexcept {
    return static_cast<unsigned char>(rasterArea - 1);
}
[[nodiscard]] constexpr unsigned short PolyFlag(unsigned char meshArea) noexcept {
    return static_cast<unsigned short>(1u << meshArea);
}
[[nodiscard]] constexpr unsigned short IncludeFlags(NavAreaMask mask) noexcept {
    return static_cast<unsigned short>(static_cast<unsigned>(mask) & 0xffffu);
}

}  // namespace hb::nav_detail
