/*
 * Moves the camera with fingers. A drag shifts it by the floor distance between a finger's last
 * two positions, a release turns the flick into a floor velocity that OnFrame plays out and fades,
 * and a pinch zooms about the midpoint. A new touch ends any flick still running. DragPan and
 * ReleaseFlick stand apart from the event handlers so that a derived scheme can call them under
 * its own conditions.
 */
#include "game/battle/input/TouchInput.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "game/battle/input/CameraRig.h"
#include "game/battle/input/InputController.h"

namespace hb {

HB_REGISTER(TouchInput) {
    type.Base<CameraInputScheme>();
    type.Field("panSpeed", &TouchInput::panSpeed);
    type.Field("flickDecayFactor", &TouchInput::flickDecayFactor);
}

namespace {

// For float, min() is the smallest positive normal value, not the most negative one, so comparing
// a squared length with it asks whether the vector is practically zero.
constexpr float k_Tiny = std::numeric_limits<float>::min();

}  // namespace

bool TouchInput::shouldActivate() const { return Input::TouchCount() > 0; }

void TouchInput::OnEnable() {
    InputController* c = InputController::instance();
    if (!c) {
        Log::Error("[UI] Touch UI requires InputController");
        return;
    }
    c->pressed.Subscribe(this, &TouchInput::OnPress);
    c->released.Subscribe(this, &TouchInput::OnRelease);
    c->dragged.Subscribe(this, &TouchInput::OnDrag);
    c->pinched.Subscribe(this, &TouchInput::OnPinch);
    m_Subscribed = true;
}

void TouchInput::OnDisable() {
    InputController* c = InputController::instance();
    if (c && m_Subscribed) {
        c->pressed.Unsubscribe(this, &TouchInput::OnPress);
        c->released.Unsubscribe(this, &TouchInput::OnRelease);
        c->dragged.Unsubscribe(this, &TouchInput::OnDrag);
        c->pinched.Unsubscribe(this, &TouchInput::OnPinch);
    }
    m_Subscribed = false;
}

void TouchInput::OnFrame() {
    CameraRig* rig = cameraRig.Get();
    if (!rig) return;
    if (math::SqrMagnitude(m_FlickDirection) > k_Tiny) {
        rig->PanCamera(m_FlickDirection * Time::DeltaTime());
        // Applied once per frame after the pan, so the first frame moves at full speed: with a
        // factor of 0.2, a speed of 10 becomes 2, then 0.4.
        m_FlickDirection *= flickDecayFactor;
    }
    // Zoom decay waits until every finger is up, so that it does not work against a pinch in
    // progress.
    if (Input::TouchCount() == 0) rig->ZoomDecay();
}

// Needs a live rig: both callers, DragPan and OnPinch, check it first.
void TouchInput::Pan(Vector3 delta) {
    CameraRig* rig = cameraRig.Get();
    rig->StopTracking();
    rig->PanCamera(delta);
}

void TouchInput::OnPress(PointerActionInfo& pointer) {
    if (!cameraRig || !dynamic_cast<TouchInfo*>(&pointer)) return;
    m_FlickDirection = Vector3{0};
    cameraRig->StopTracking();
}

void TouchInput::ReleaseFlick(const TouchInfo& touch) {
    CameraRig* rig = cameraRig.Get();
    const float dt = Time::DeltaTime();
    // At time scale 0 a flick would divide by zero: it is skipped.
    if (!rig || dt <= 0 || glm::dot(touch.flickVelocity, touch.flickVelocity) <= k_Tiny) return;
    const Vector3 p1 = rig->FloorHit(touch.currentPosition - touch.flickVelocity);
    const Vector3 p2 = rig->FloorHit(touch.currentPosition);
    // p1 lies where the finger came from, so the camera moves against the finger and the floor
    // goes with it. Dividing by the frame time gives units per second, which OnFrame multiplies
    // back: 0.5 units in 0.02 s is a velocity of 25.
    m_FlickDirection = (p1 - p2) / dt;
}

void TouchInput::OnRelease(PointerActionInfo& pointer) {
    if (auto* touch = dynamic_cast<TouchInfo*>(&pointer)) ReleaseFlick(*touch);
}

void TouchInput::DragPan(const TouchInfo& touch) {
    CameraRig* rig = cameraRig.Get();
    if (!rig) return;
    Vector3 d = rig->FloorHit(touch.previousPosition) - rig->FloorHit(touch.currentPosition);
    // Shares the pan among the fingers: if two fingers each report a move of 1 unit, each adds 0.5
    // and the camera moves 1, not 2.
    if (const int fingers = Input::TouchCount(); fingers > 0) d /= static_cast<float>(fingers);
    Pan(d);
}

void TouchInput::OnDrag(PointerActionInfo& pointer) {
    if (auto* touch = dynamic_cast<TouchInfo*>(&pointer)) DragPan(*touch);
}

void TouchInput::OnPinch(PinchInfo pinch) {
    CameraRig* rig = cameraRig.Get();
    if (!rig || !pinch.touch1 || !pinch.touch2) return;
    const float now = glm::length(pinch.touch1->currentPosition - pinch.touch2->currentPosition);
    const float before = glm::length(pinch.touch1->previousPosition - pinch.touch2->previousPosition);
    // Fingers that meet (or start together) give no ratio: the camera never becomes NaN.
    if (now <= 0 || before <= 0) return;
    const float old = rig->zoomDist;
    // Spreading the fingers from 100 to 200 pixels gives 0.5, so a raw distance of 20 becomes 10.
    // If zoomDist halves as well, the pan below goes half of the way to the midpoint.
    rig->SetZoom(before / now * rig->rawZoomDist);
    if (old == 0) return;
    const Vector3 m = rig->FloorHit((pinch.touch1->currentPosition + pinch.touch2->currentPosition) * 0.5f);
    Pan((m - rig->lookPosition) * (1 - rig->zoomDist / old));
}

}  // namespace hb
