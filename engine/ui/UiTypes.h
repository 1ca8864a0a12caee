#pragma once
// Small value types shared by the widgets, the layout pass and the draw list.
namespace hb {

// Which way a pointer or the keyboard moves the selection.
enum class MoveDirection { Left, Right, Up, Down };

// Where something sits inside a rectangle: a text label's lines, a layout group's children.
enum class UiAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
using TextAlignment = UiAlignment;

// How an image shows only part of itself when its fill amount is below 1.
enum class FillMethod {
    None,        // always whole; the fill amount is ignored
    Horizontal,  // from the left edge (or the right, with origin 1)
    Vertical,    // from the bottom edge (or the top, with origin 1)
    Radial360,   // a pie slice from the top, clockwise (counter-clockwise with origin 1)
};

}  // namespace hb
