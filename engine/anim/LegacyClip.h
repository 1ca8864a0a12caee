#pragma once
// A named clip of keyframed channels over a fixed length, played by name on an
// AnimationPlayer. Each channel moves one number of one object below the player:
// position, rotation (Euler degrees) or scale along x, y or z (local), a colour
// component r, g, b, a of the object's AnimatedColour, or a UI panel's anchored position
// x or y (canvas units) or its group alpha (through AnimatedValues, engine/base). Events call a
// registered operation on the player's object when playback passes their time.
#include <string>
#include <vector>

#include "engine/anim/Curve.h"

namespace hb {

enum class ClipProperty {
    PositionX, PositionY, PositionZ,
    RotationX, RotationY, RotationZ,
    ScaleX, ScaleY, ScaleZ,
    ColourR, ColourG, ColourB, ColourA,
    AnchoredPositionX, AnchoredPositionY,  // a UI rectangle's, through AnimatedValues
    GroupAlpha,                            // a UI group's, through AnimatedValues
};

enum class WrapMode { Once, Loop, PingPong, ClampForever };

struct ClipChannel {
    std::string path;  // slash-separated child names below the player's object; empty: itself
    ClipProperty property = ClipProperty::PositionX;
    Curve curve;       // value over seconds of the clip
};

struct ClipEvent {
    float time = 0;        // seconds into the clip
    std::string function;  // registered operation without arguments, on the player's object
};

struct LegacyClip {
    std::string name;
    float length = 1;  // seconds; normalised time 1 is the end
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipChannel> channels;
    std::vector<ClipEvent> events;
};

}  // namespace hb
