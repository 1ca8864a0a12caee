/*
 * Polls the input each frame and keeps a record per mouse button and per finger, from whose path
 * length and age it raises the gesture events. OnFrame runs the mouse step before the touch step,
 * and both pass held pointers to the shared Hold and Drag. Button records are created once and
 * reset at each press, while a touch record lasts from the first sight of its finger until that
 * finger ends or is cancelled. Handlers receive the live record by reference, in the middle of the
 * step.
 */
#include "game/battle/input/InputController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/UiSystem.h"

namespace hb {

HB_REGISTER(InputController) {
    type.Base<Component>();
    type.Field("dragThresholdTouch", &InputController::dragThresholdTouch);
    type.Field("dragThresholdMouse", &InputController::dragThresholdMouse);
    type.Field("tapTime", &InputController::tapTime);
    type.Field("holdTime", &InputController::holdTime);
    type.Field("mouseWheelSensitivity", &InputController::mouseWheelSensitivity);
    type.Field("trackMouseButtons", &InputController::trackMouseButtons);
    type.Field("flickThreshold", &InputController::flickThreshold);
}

namespace {

// For float, min() is the smallest positive normal value, so comparing with it asks whether
// something moved at all.
constexpr float k_Tiny = std::numeric_limits<float>::min();

void Follow(PointerInfo& info, Vector2 position, Vector2 delta) {
    info.previousPosition = info.currentPosition;
    info.currentPosition = position;
    info.delta = delta;
}

}  // namespace

void InputController::OnCreate() {
    Singleton<InputController>::OnCreate();
    if (instance() == this && Input::MousePresent()) TrackMouse();
}

void InputController::TrackMouse() {
    m_BasicMouseInfo.emplace();
    // Starting at the present cursor position keeps the first delta from being a jump from the
    // origin.
    m_BasicMouseInfo->currentPosition = m_BasicMouseInfo->previousPosition = Input::MousePosition();
    for (int b = 0; b < std::max(trackMouseButtons, 0); ++b) {
        MouseButtonInfo& button = m_MouseButtons.emplace_back();
        button.mouseButtonId = b;
        button.currentPosition = button.previousPosition = Input::MousePosition();
    }
}

void InputController::OnFrame() {
    const double now = Time::RealTimeSinceStartup();
    m_TouchPressedThisFrame = false;
    // A mouse that appears later (plugged in, or its first move in a window) is followed from then on.
    if (!m_BasicMouseInfo && Input::MousePresent()) TrackMouse();
    if (m_BasicMouseInfo) MouseStep(now);
    TouchStep(now);
}

void InputController::Hold(PointerActionInfo& info, double now) {
    // isHold limits the event to one per hold, and a drag rules it out. With a holdTime of 0.8, a
    // press at 10.0 becomes a hold in the first frame at or after 10.8.
    if (info.isHold || info.isDrag || now - info.startTime < holdTime) return;
    info.isHold = true;
    startedHold.Raise(info);
}

void InputController::Drag(PointerActionInfo& info, bool wasDrag) {
    // A hold that starts to move turns into a drag; wasHold remembers where it came from.
    if (info.isHold) {
        info.wasHold = true;
        info.isHold = false;
    }
    // On the first frame of a drag both events are raised, startedDrag first.
    if (!wasDrag) startedDrag.Raise(info);
    dragged.Raise(info);
    if (glm::length(info.delta) > flickThreshold) {
        // A running average that favours the newest delta: from rest, two deltas of 10 give 8 and
        // then 0.8 * 10 + 0.2 * 8 = 9.6. It is movement per frame, not per second.
        info.flickVelocity = info.delta * k_FlickAccumulationFactor + info.flickVelocity * (1 - k_FlickAccumulationFactor);
    } else {
        // A slow frame clears the flick, so stopping before letting go leaves no velocity.
        info.flickVelocity = {0, 0};
    }
}

void InputController::MouseStep(double now) {
    m_MouseButtonPressedThisFrame = false;
    MouseCursorInfo& cursor = *m_BasicMouseInfo;
    const Vector2 position = Input::MousePosition();
    // The delta is worked out from the old position before Follow overwrites it.
    Follow(cursor, position, position - cursor.currentPosition);
    const float moved = glm::dot(cursor.delta, cursor.delta);
    m_MouseMovedOnThisFrame = moved >= k_Tiny;
    if (moved > k_Tiny) mouseMoved.Raise(cursor);

    for (MouseButtonInfo& button : m_MouseButtons) {
        button.previousPosition = cursor.previousPosition;
        button.currentPosition = cursor.currentPosition;
        button.delta = cursor.delta;
        if (Input::GetMouseButtonDown(button.mouseButtonId)) {
            m_MouseButtonPressedThisFrame = true;
            // The record is reused from press to press, so everything left from the last one is
            // reset before pressed is raised.
            button.isDown = true;
            button.startPosition = position;
            button.startTime = now;
            // Mouse buttons ask under negative pointer ids: button 0 as -1, button 1 as -2.
            button.startedOverUI = IsPointerOverUi(-1 - button.mouseButtonId);
            button.totalMovement = 0;
            button.isDrag = button.isHold = button.wasHold = false;
            button.flickVelocity = {0, 0};
            pressed.Raise(button);
        } else if (button.isDown && Input::GetMouseButton(button.mouseButtonId)) {
            // Counts the path, not the distance from the start: 3 units out and 3 back make 6. It
            // never shrinks during a press, so a drag does not turn back into a hold.
            button.totalMovement += glm::length(button.delta);
            const bool wasDrag = button.isDrag;
            if (button.totalMovement <= dragThresholdMouse) {
                Hold(button, now);
            } else {
                button.isDrag = true;
                Drag(button, wasDrag);
            }
        }
        // A release is read from the button no longer being held. If it went down and up within
        // one frame, the second test puts the release off to the next frame, after pressed.
        if (button.isDown && !Input::GetMouseButton(button.mouseButtonId) && !Input::GetMouseButtonDown(button.mouseButtonId)) {
            button.isDown = false;
            if (!button.isDrag && now - button.startTime < tapTime) tapped.Raise(button);
            released.Raise(button);
        }
    }
    const float wheel = Input::MouseScrollDelta().y;
    if (std::fabs(wheel) > k_Tiny) spunWheel.Raise(WheelInfo{wheel * mouseWheelSensitivity});
}

void InputController::TouchStep(double now) {
    for (const Touch& touch : Input::Touches()) {
        auto found = std::find_if(m_Touches.begin(), m_Touches.end(),
                                  [&](const auto& t) { return t->touchId == touch.fingerId; });
        // A finger first seen in any phase gets a record, but pressed is raised only for Began.
        if (found == m_Touches.end()) {
            auto record = std::make_unique<TouchInfo>();
            record->touchId = touch.fingerId;
            record->startPosition = record->currentPosition = record->previousPosition = touch.position;
            record->startTime = now;
            record->startedOverUI = IsPointerOverUi(touch.fingerId);
            m_Touches.push_back(std::move(record));
            found = m_Touches.end() - 1;
        }
        // Refers to the heap record, not the list slot, so it stays valid if the list grows.
        TouchInfo& info = **found;
        auto update = [&] {
            Follow(info, touch.position, touch.deltaPosition);
            info.totalMovement += glm::length(touch.deltaPosition);
        };
        switch (touch.phase) {
            case TouchPhase::Began:
                m_TouchPressedThisFrame = true;
                pressed.Raise(info);
                break;
            case TouchPhase::Moved: {
                const bool wasDrag = info.isDrag;
                update();
                // The path only grows, so the flag stays set once reached: with a threshold of 5,
                // moves of 3 and 2 start the drag.
                info.isDrag = info.totalMovement >= dragThresholdTouch;
                if (info.isDrag) Drag(info, wasDrag);
                else Hold(info, now);
                break;
            }
            case TouchPhase::Stationary:
                update();
                Hold(info, now);
                // A finger at rest loses its flick velocity, so lifting it later is no flick.
                info.flickVelocity = {0, 0};
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                update();
                if (!info.isDrag && now - info.startTime < tapTime) tapped.Raise(info);
                // Raised while the record is still listed, so handlers counting touches include
                // the finger being lifted.
                released.Raise(info);
                // Found again: a handler may have changed the list.
                std::erase_if(m_Touches, [&](const auto& t) { return t->touchId == touch.fingerId; });
                break;
            }
        }
    }
    // New records go to the back, so these are the two fingers that have been down longest;
    // further ones take no part. One dragging finger is enough, and the event repeats each frame
    // while that holds.
    if (m_Touches.size() >= 2 && (m_Touches[0]->isDrag || m_Touches[1]->isDrag)) {
        pinched.Raise(PinchInfo{m_Touches[0].get(), m_Touches[1].get()});
    }
}

}  // namespace hb
