#pragma once
// Sprite shapes turned into triangles, in screen pixels. The renderer paints the
// triangles and the outline loops; keeping the geometry headless lets tests check what a
// star or a half-filled bar covers without a window.
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTypes.h"

namespace hb {

struct ShapeParameters {
    SpriteShape shape = SpriteShape::Box;
    float cornerRadius = 0;  // pixels (rounded boxes)
    int points = 5;          // star tips, gear teeth
    float innerRatio = 0.45f;
    float rotation = 0;  // degrees, counter-clockwise about the rectangle's centre
};

struct ShapeMesh {
    std::vector<Vector2> triangles;  // three corners per triangle
    std::vector<float> shades;       // one per triangle: multiplies the colour (facets, rims)
    std::vector<std::vector<Vector2>> outlines;  // closed loops around the parts

    [[nodiscard]] int TriangleCount() const noexcept { return static_cast<int>(triangles.size() / 3); }
    // Covered area in square pixels (overlapping parts count twice).
    [[nodiscard]] float Area() const;
};

// The shape filling `rect` (pixels, bottom-left origin, y up).
[[nodiscard]] ShapeMesh TessellateShape(const ShapeParameters& parameters, const Rect& rect);

// Keeps only the part `amount` (0 to 1) of `rect` that `method` and `origin` select:
// Horizontal from the left edge (origin 1: the right), Vertical from the bottom (origin 1:
// the top), Radial360 a slice from the top, clockwise (origin 1: counter-clockwise). Outline
// loops are dropped from a partly filled shape.
void ClipToFill(ShapeMesh& mesh, const Rect& rect, FillMethod method, float amount, int origin);

}  // namespace hb
