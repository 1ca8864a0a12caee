#pragma once
// The numbers one clip channel can move on its target object. Kept apart from the clip so
// the components that take the UI channels can name them without the clip's curve types.
namespace hb {

enum class ClipProperty {
    PositionX, PositionY, PositionZ,
    RotationX, RotationY, RotationZ,
    ScaleX, ScaleY, ScaleZ,
    ColourR, ColourG, ColourB, ColourA,
    // UI panels: a UI rectangle's anchored position, a UI group's alpha.
    AnchoredPositionX, AnchoredPositionY,
    GroupAlpha,
};

}  // namespace hb
