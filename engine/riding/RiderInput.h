#pragma once
// The one place the rider's controls are read: the "Horizontal" and "Vertical" axes and the
// "Jump" button, plus the on-screen stick and jump button on touch screens. Anything that
// must keep the rider from being steered (a pause overlay, an end screen, a cutscene)
// holds a block under a key of its own; while any block is held the controls read as
// neutral. Each holder releases its own block, so one overlay closing never frees the
// rider while another still needs it held.
//
// A scene with the player's input component (PlayerInput) reads the devices there: the
// component installs itself as the source, and the rider then takes movement and jump
// from it, hidden by its blocks as well. Without a source the axes are read directly.
#include "engine/base/Math.h"

namespace hb {

class Component;

// What the rider takes from the player's input component.
class RiderInputSource {
public:
    virtual ~RiderInputSource() = default;
    // Neutral while the source blocks the controls.
    [[nodiscard]] virtual Vector2 RiderMove() const = 0;
    [[nodiscard]] virtual bool RiderJumpHeld() const = 0;
    [[nodiscard]] virtual bool RiderControlsBlocked() const = 0;
};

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
    // `source` must implement RiderInputSource; it is used while it lives. Null goes back
    // to reading the devices.
    static void SetSource(Component* source);
    [[nodiscard]] static const RiderInputSource* Source() noexcept;

    // Forgets touch state and every block (a fresh engine in tests, a new game).
    static void Reset() noexcept;
};

}  // namespace hb
