#pragma once
// What the gesture recogniser knows of one pointer: a finger, a mouse button or the bare
// cursor. Screen points are pixels, bottom-left origin. Records live in the recogniser;
// a handler that must remember a pointer keeps its id, never the record.
#include <cstdint>

#include "engine/base/Math.h"

namespace hb {

struct PointerInfo {
    virtual ~PointerInfo() = default;
    Vector2 currentPosition{0, 0};
    Vector2 previousPosition{0, 0};
    Vector2 delta{0, 0};
    bool startedOverUI = false;
};

struct PointerActionInfo : PointerInfo {
    Vector2 startPosition{0, 0};
    Vector2 flickVelocity{0, 0};
    float totalMovement = 0;
    double startTime = 0;
    bool isDrag = false;
    bool isHold = false;
    bool wasHold = false;
};

struct TouchInfo final : PointerActionInfo {
    int32_t touchId = 0;
};

struct MouseButtonInfo final : PointerActionInfo {
    bool isDown = false;
    int32_t mouseButtonId = 0;
};

struct MouseCursorInfo final : PointerInfo {};

struct WheelInfo {
    float zoomAmount = 0;
};

struct PinchInfo {
    const TouchInfo* touch1 = nullptr;
    const TouchInfo* touch2 = nullptr;
};

}  // namespace hb
