/*
 * Turns mouse and keyboard input into moves of the camera rig. Held keys and a cursor near the
 * screen edge are polled each frame, while wheel, drag and press arrive as InputController events,
 * subscribed on enable and dropped on disable. Each of these paths gives up quietly when there is
 * no rig.
 */
#include "game/battle/input/KeyboardMouseInput.h"

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "engine/display/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "game/battle/input/CameraRig.h"
#include "game/battle/input/InputController.h"

namespace hb {

HB_REGISTER(KeyboardMouseInput) {
    type.Base<CameraInputScheme>();
    type.Field("screenPanThreshold", &KeyboardMouseInput::screenPanThreshold);
    type.Field("mouseEdgePanSpeed", &KeyboardMouseInput::mouseEdgePanSpeed);
    type.Field("mouseRmbPanSpeed", &KeyboardMouseInput::mouseRmbPanSpeed);
}

bool KeyboardMouseInput::shouldActivate() const {
    const InputController* c = InputController::instance();
    // A finger on the screen rules this scheme out first, so mouse signals that come along with a
    // touch cannot take control from the touch scheme.
    if (Input::TouchCount() > 0) return false;
    return Input::AnyKey() || (c && (c->mouseButtonPressedThisFrame() || c->mouseMovedOnThisFrame()));
}

void KeyboardMouseInput::OnEnable() {
    InputController* c = InputController::instance();
    if (!c) {
        Log::Error("[UI] Keyboard and Mouse UI requires InputController");
        return;
    }
    c->spunWheel.Subscribe(this, &KeyboardMouseInput::OnWheel);
    c->dragged.Subscribe(this, &KeyboardMouseInput::OnDrag);
    c->pressed.Subscribe(this, &KeyboardMouseInput::OnPress);
    m_Subscribed = true;
}

void KeyboardMouseInput::OnDisable() {
    InputController* c = InputController::instance();
    // The flag stays false when OnEnable found no controller, so handlers that were never added
    // are not removed.
    if (c && m_Subscribed) {
        c->spunWheel.Unsubscribe(this, &KeyboardMouseInput::OnWheel);
        c->dragged.Unsubscribe(this, &KeyboardMouseInput::OnDrag);
        c->pressed.Unsubscribe(this, &KeyboardMouseInput::OnPress);
    }
    m_Subscribed = false;
}

void KeyboardMouseInput::OnFrame() {
    CameraRig* rig = cameraRig.Get();
    if (!rig) return;
    const Vector2 mouse = Input::MousePosition();
    // Only a cursor inside the window pans: at a width of 1920, x may run from 0 to just under
    // 1920.
    if (Input::MousePresent() && mouse.x >= 0 && mouse.y >= 0 && mouse.x < Screen::Width() && mouse.y < Screen::Height()) {
        PanWithScreenCoordinates(mouse, screenPanThreshold, mouseEdgePanSpeed);
    }
    // Frame time makes this a distance: 0.02 s at speed 30 and a zoom factor of 1 gives 0.6. Each
    // held direction pans by it separately, so left and up together ask for (-0.6, 0, 0) and then
    // (0, 0, 0.6).
    const float step = Time::DeltaTime() * mouseEdgePanSpeed * GetPanSpeedForZoomLevel();
    const std::pair<bool, Vector3> keys[] = {
        {Input::GetKey(Key::LeftArrow) || Input::GetKey(Key::A), {-1, 0, 0}},
        {Input::GetKey(Key::RightArrow) || Input::GetKey(Key::D), {1, 0, 0}},
        {Input::GetKey(Key::DownArrow) || Input::GetKey(Key::S), {0, 0, -1}},
        {Input::GetKey(Key::UpArrow) || Input::GetKey(Key::W), {0, 0, 1}},
    };
    for (const auto& [held, direction] : keys) {
        if (!held) continue;
        rig->PanCamera(direction * step);
        rig->StopTracking();
    }
    rig->ZoomDecay();
}

void KeyboardMouseInput::OnWheel(WheelInfo wheel) {
    CameraRig* rig = cameraRig.Get();
    if (!rig) return;
    const float before = rig->zoomDist;
    // The request builds on rawZoomDist, but the ratio below uses zoomDist from before and after,
    // so the shift follows the change the rig really made.
    rig->SetZoom(rig->rawZoomDist - wheel.zoomAmount);
    const float after = rig->zoomDist;
    if (before == 0) return;
    const Vector3 m = rig->FloorHit(Input::MousePosition());
    // Moves the look point part of the way to the floor under the cursor. Going from 20 to 15
    // gives 1 - 0.75 = 0.25, a quarter of the way; zooming out makes the factor negative and moves
    // it away.
    rig->PanCamera((m - rig->lookPosition) * (1 - after / before));
}

void KeyboardMouseInput::OnDrag(PointerActionInfo& pointer) {
    CameraRig* rig = cameraRig.Get();
    auto* button = dynamic_cast<MouseButtonInfo*>(&pointer);
    if (!rig || !button || button->mouseButtonId != 1 || screenPanThreshold <= 0) return;
    // The offset is taken from the press point, not from the last position, so it sets a speed: 80
    // pixels at a threshold of 40 pans at twice the base rate. The threshold is a divisor, hence
    // the check above.
    const float s = GetPanSpeedForZoomLevel() * Time::DeltaTime() * mouseRmbPanSpeed / screenPanThreshold;
    const Vector2 d = button->currentPosition - button->startPosition;
    rig->PanCamera({s * d.x, 0, s * d.y});
    rig->StopTracking();
}

void KeyboardMouseInput::OnPress(PointerActionInfo& pointer) {
    CameraRig* rig = cameraRig.Get();
    auto* button = dynamic_cast<MouseButtonInfo*>(&pointer);
    if (!rig || !button || button->mouseButtonId != 2) return;
    const Vector3 hit = rig->FloorHit(Input::MousePosition());
    // A zero vector is taken as no hit, so the camera is not sent to the origin; tracking stops
    // either way.
    if (hit != Vector3{0}) rig->PanTo(hit);
    rig->StopTracking();
}

}  // namespace hb
