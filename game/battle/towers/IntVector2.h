#pragma once
// A pair of whole numbers: a cell of a placement grid, or a footprint in cells.
#include <cstdint>
#include <ostream>

namespace hb {

struct IntVector2 {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(IntVector2, IntVector2) = default;
    friend IntVector2 operator+(IntVector2 a, IntVector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend std::ostream& operator<<(std::ostream& out, IntVector2 v) { return out << '(' << v.x << ", " << v.y << ')'; }
};

}  // namespace hb
