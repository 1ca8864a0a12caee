/*
 * Forwards static queries to a single shared InputState. Named axes and buttons are first looked
 * up in that state's map, and an unknown name throws; keys, mouse and touches go straight through.
 * The answers change only when the state is written, which InputSystem does at the start of a
 * frame.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/base/Errors.h"

namespace hb {

namespace {

// The reference points into the map's button vector, so use it at once; adding or removing buttons
// can invalidate it.
const InputButton& Button(std::string_view name) {
    const InputButton* b = Input::State().Map().FindButton(name);
    if (!b) throw ArgumentError("Input Button " + std::string(name) + " is not set up.", "buttonName");
    return *b;
}

}  // namespace

InputState& Input::State() {
    static InputState state;
    return state;
}

float Input::GetAxis(std::string_view axisName) {
    // The index found in the map also selects the value EndSample computed. An axis appended after
    // that sample reads 0 until the next one.
    const int i = State().Map().FindAxis(axisName);
    if (i < 0) throw ArgumentError("Input Axis " + std::string(axisName) + " is not set up.", "axisName");
    return State().AxisValue(static_cast<size_t>(i));
}

bool Input::GetButton(std::string_view buttonName) { return State().ButtonHeld(Button(buttonName)); }
bool Input::GetButtonDown(std::string_view buttonName) { return State().ButtonDown(Button(buttonName)); }
bool Input::GetButtonUp(std::string_view buttonName) { return State().ButtonUp(Button(buttonName)); }

bool Input::GetKey(Key key) { return State().KeyHeld(key); }
bool Input::GetKeyDown(Key key) { return State().KeyDown(key); }
bool Input::GetKeyUp(Key key) { return State().KeyUp(key); }
bool Input::AnyKey() { return State().AnyKeyHeld(); }
bool Input::AnyKeyDown() { return State().AnyKeyDown(); }

bool Input::MousePresent() { return State().MousePresent(); }
Vector2 Input::MousePosition() { return State().MousePosition(); }
Vector2 Input::MouseDelta() { return State().MouseDelta(); }
Vector2 Input::MouseScrollDelta() { return State().MouseWheelDelta(); }
bool Input::GetMouseButton(int button) { return State().MouseButtonHeld(button); }
bool Input::GetMouseButtonDown(int button) { return State().MouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return State().MouseButtonUp(button); }

bool Input::TouchSupported() { return State().TouchSupported(); }
int Input::TouchCount() { return static_cast<int>(State().Touches().size()); }
Touch Input::GetTouch(int index) {
    const auto& touches = State().Touches();
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw IndexOutOfRangeError("Index out of bounds.");
    return touches[static_cast<size_t>(index)];
}
// This is the live list, which the next BeginFrame alters; GetTouch hands out a copy instead.
const std::vector<Touch>& Input::Touches() { return State().Touches(); }

// The view looks into the state's own text buffer, so copy it to keep it past the frame.
std::string_view Input::InputString() { return State().TypedText(); }

}  // namespace hb
