#pragma once
// The one place the rider's controls are read: the "Horizontal" and "Vertical" axes and the
// "Jump" button, plus the on-screen stick and jump button on touch screens. Anything that
// must keep the rider from being steered (a pause overlay, an end screen, a cutscene)
// holds a block under a key of its own; while any block is held the controls read as
// neutral. Each holder releases its own block, so one overlay closing never frees the
// rider while another still needs it held.
#include "engine/base/Math.h"

namespace hb {

class RiderInput {
public:
    // -1..1 each: x turns (right positive), y rides on (forward positive).
    [[nodiscard]] static Vector2 Move();
    // "Jump" went down this frame, or the touch jump button was pressed since last asked.
    [[nodiscard]] static bool JumpPressed();

    static void Block(const void* holder);
    static void Unblock(const void* holder);
    [[nodiscard]] static bool IsBlocked() noexcept;
    [[nodiscard]] static bool IsBlockedBy(const void* holder) noexcept;

    // The touch layer's contributions: the stick's deflection while held (zero when let
    // go), and a jump press that waits until the rider reads it.
    static void SetTouchMove(Vector2 move) noexcept;
    static void PressTouchJump() noexcept;
    // Forgets touch state and every block (a fresh engine in tests, a new game).
    static void Reset() noexcept;
};

}  // namespace hb
