/*
 * Merges the devices or an installed source with the touch controls into one movement and one jump
 * signal. All of it rests on a single shared state: the touch layer writes into it, the block
 * holders add and remove their keys, and Move and JumpPressed read it when the rider asks.
 */
#include "engine/riding/RiderInput.h"

#include "engine/content/TypeRegistry.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "engine/input/Input.h"

namespace hb {
namespace {

struct RiderInputState {
    std::vector<const void*> blocks;
    Vector2 touchMove{0};
    bool touchJump = false;
    Ref<Component> source;
    bool sourceJumpHeld = false;  // the source's jump at the last ask, for its press
};

RiderInputState& S() {
    static RiderInputState state;
    return state;
}

}  // namespace

Vector2 RiderInput::Move() {
    if (IsBlocked()) return Vector2{0};
    Vector2 move{0};
    if (const RiderInputSource* source = Source()) {
        if (source->RiderControlsBlocked()) return Vector2{0};
        move = source->RiderMove();
    } else {
        move = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    }
    // Added before the clamp, so a key at 1 and a stick at 0.5 still give 1.
    move += S().touchMove;
    return {math::Clamp(move.x, -1.0f, 1.0f), math::Clamp(move.y, -1.0f, 1.0f)};
}

bool RiderInput::JumpPressed() {
    // Taken before the block checks, so a touch press read during a block is dropped instead of
    // firing once the block ends.
    const bool touch = std::exchange(S().touchJump, false);
    if (const RiderInputSource* source = Source()) {
        const bool held = source->RiderJumpHeld();
        const bool pressed = held && !std::exchange(S().sourceJumpHeld, held);
        if (IsBlocked() || source->RiderControlsBlocked()) return false;
        return touch || pressed;
    }
    if (IsBlocked()) return false;
    return touch || Input::GetButtonDown("Jump");
}

void RiderInput::SetSource(Component* source) {
    S().source = Ref<Component>(source);
    S().sourceJumpHeld = false;
}

// Null when no source is set, and also when the component does not implement RiderInputSource;
// both fall back to the devices.
const RiderInputSource* RiderInput::Source() noexcept { return dynamic_cast<const RiderInputSource*>(S().source.Get()); }

void RiderInput::Block(const void* holder) {
    // A holder is listed once however often it blocks, so a single Unblock frees it. The pointer
    // is only compared, never followed.
    if (!IsBlockedBy(holder)) S().blocks.push_back(holder);
}

void RiderInput::Unblock(const void* holder) { std::erase(S().blocks, holder); }

bool RiderInput::IsBlocked() noexcept { return !S().blocks.empty(); }

bool RiderInput::IsBlockedBy(const void* holder) noexcept {
    return std::find(S().blocks.begin(), S().blocks.end(), holder) != S().blocks.end();
}

void RiderInput::SetTouchMove(Vector2 move) noexcept { S().touchMove = move; }

void RiderInput::PressTouchJump() noexcept { S().touchJump = true; }

// The source goes too, so the devices are read until SetSource is called again.
void RiderInput::Reset() noexcept { S() = RiderInputState{}; }

}  // namespace hb
