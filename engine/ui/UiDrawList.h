#pragma once
// The headless picture of the user interface: a flat list of draw commands, in painting
// order, that the renderer turns into ImGui draw-list calls. Tests read the same list, so
// what a player sees is checkable without a window.
//
// Coordinates are screen pixels with the origin at the bottom-left corner and y up (the
// renderer flips y for ImGui). Canvases are painted in ascending sort order (equal orders
// in the order they were created), and inside a canvas parents before children, siblings
// in order. Colours already carry canvas-group alpha and button tints.
//
// Rendering each kind (the render facility does this; nothing here depends on it):
//   Rect        AddRectFilled(rect, color), clipped to `clip`.
//   RoundedRect AddRectFilled with rounding `cornerRadius` pixels.
//   Shape       the sprite shape `shape` tessellated into `rect` (`points`, `innerRatio`,
//               `rotation`), then the outline when `outlineWidth` > 0.
//   Text        AddText(font, fontSize, position, color, text) with the lines placed in
//               `rect` by `alignment`; `text` may hold '\n'. With `outlineWidth` > 0
//               the text is first drawn in `outlineColor` at the eight offsets of that
//               many pixels round it.
// For Rect, RoundedRect and Shape a `fillAmount` below 1 with a `fillMethod` other than
// None shows only that part: Horizontal/Vertical clip the rect from the `fillOrigin` side,
// Radial360 draws a pie slice from the top (clockwise for origin 0).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTypes.h"

namespace hb {

class Engine;

enum class UiDrawKind : uint8_t { Rect, RoundedRect, Shape, Text };

struct UiDrawCommand {
    UiDrawKind kind = UiDrawKind::Rect;
    Rect rect;  // pixels, bottom-left origin, y up
    Color color = Color::White();

    // Shapes (copied from the sprite so the list outlives content changes).
    SpriteShape shape = SpriteShape::Box;
    float cornerRadius = 0;  // pixels
    int points = 5;
    float innerRatio = 0.45f;
    float rotation = 0;  // degrees, counter-clockwise
    float outlineWidth = 0;  // pixels
    Color outlineColor = Color::Black();

    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;

    // Text.
    std::string text;
    float fontSize = 14;  // pixels, already scaled to the screen
    TextAlignment alignment = TextAlignment::UpperLeft;

    // Nothing outside `clip` is painted (scroll views); the whole screen when not clipped.
    Rect clip;
    // The widget's object, for tests and debugging; 0 when none.
    int objectId = 0;
};

// Lays out every active canvas and fills `out` (cleared first) with what they show.
// Works without a UI system installed (layout then uses the screen size of `Screen`).
void BuildUiDrawList(Engine& engine, std::vector<UiDrawCommand>& out);

}  // namespace hb
