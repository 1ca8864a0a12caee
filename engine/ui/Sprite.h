#pragma once
// A picture described in content rather than drawn: a small vector shape the renderer
// tessellates at whatever size the image has. The game needs stars, hearts, locks and
// coins, not photographs, so no binary art ships with it.
//
//   { "type": "Sprite", "name": "StarFull", "shape": "Star", "color": "#ffd633",
//     "points": 5, "innerRatio": 0.45 }
#include "engine/base/Math.h"
#include "engine/content/DataAsset.h"

namespace hb {

enum class SpriteShape {
    Box,         // the whole rectangle (also what an image without a sprite draws)
    RoundedBox,  // corners rounded by `cornerRadius`
    Circle,      // ellipse filling the rectangle
    Triangle,    // pointing up (use `rotation` for other directions)
    Star,        // `points` tips, inner radius `innerRatio` of the outer one
    Heart,
    Diamond,
    Arrow,       // pointing right
    Lock,
    Coin,
    Gem,
    Gear,
    Check,
    Cross,
};

class Sprite : public DataAsset {
public:
    SpriteShape shape = SpriteShape::Box;
    // Multiplied with the image's own colour, so one white sprite serves every tint.
    Color color = Color::White();
    // Rounded box corners, as a fraction of the shorter side (0 to 0.5).
    float cornerRadius = 0.15f;
    // Star tips and gear teeth.
    int points = 5;
    // Star and gear: inner radius over outer radius (0 to 1).
    float innerRatio = 0.45f;
    // Degrees, counter-clockwise, about the rectangle's centre.
    float rotation = 0;
    // Line width in reference pixels; 0 draws no outline.
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    // Empty margin inside the rectangle, as a fraction of each side (0 to 0.5).
    float padding = 0;
};

}  // namespace hb
