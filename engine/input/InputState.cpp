/*
 * Gathers device events into the answers one frame gives about keys, mouse, touches and axes.
 * BeginFrame drops what lasts a single frame, the event methods then record changes, and EndSample
 * works out mouse movement before the axes that use it. Restore and TakeDevicesFrom replace the
 * device state as a whole and compute the axes again from this state's own map.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Screen.h"

namespace hb {

void InputState::KeyChanged(Key key, bool down) noexcept {
    const size_t i = Index(key);
    // Slot 0 stands for None and for values outside the enum. Leaving it unset here makes queries
    // for such keys answer false.
    if (i == 0) return;
    if (down) {
        // Only a change from up to held counts as a press, so repeated down events for a held key
        // do not press it again.
        if (!m_Held[i]) m_Down[i] = true;
        m_Held[i] = true;
    } else {
        if (m_Held[i]) m_Up[i] = true;
        m_Held[i] = false;
    }
}

void InputState::MouseMoved(Vector2 position) noexcept {
    m_MousePosition = position;
    m_MousePresent = true;
}

void InputState::MouseButtonChanged(int button, bool down) noexcept {
    if (!ValidButton(button)) return;
    const auto b = static_cast<size_t>(button);
    m_MousePresent = true;
    if (down) {
        if (!m_ButtonHeld[b]) m_ButtonDown[b] = true;
        m_ButtonHeld[b] = true;
    } else {
        if (m_ButtonHeld[b]) m_ButtonUp[b] = true;
        m_ButtonHeld[b] = false;
    }
}

void InputState::MouseWheel(Vector2 delta) noexcept { m_Wheel += delta; }

Touch& InputState::TouchRecord(int fingerId, Vector2 position, bool& created) {
    // Finished touches are passed over, so a finger id used again in the same frame gets a record
    // of its own. The returned reference lasts only until the list next changes.
    for (auto& t : m_Touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) {
            created = false;
            return t;
        }
    created = true;
    m_Touches.push_back(Touch{fingerId, position, {0, 0}, TouchPhase::Began});
    return m_Touches.back();
}

void InputState::TouchChanged(int fingerId, TouchPhase phase, Vector2 position) {
    m_TouchSupported = true;
    bool created = false;
    Touch& t = TouchRecord(fingerId, position, created);
    if (created) {
        // A finger first heard of by a move or a lift still begins: listeners count on it.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) m_PendingEnds.emplace_back(fingerId, phase);
        return;
    }
    switch (phase) {
        case TouchPhase::Began:
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Movement adds up over the events of a frame: x going 10, 13, 18 leaves a delta of 8.
            t.deltaPosition += position - t.position;
            t.position = position;
            // Began outlasts movement in its first frame, or readers would miss the start of the
            // touch.
            if (t.phase != TouchPhase::Began && t.deltaPosition != Vector2{0, 0}) t.phase = TouchPhase::Moved;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            t.deltaPosition += position - t.position;
            t.position = position;
            // The record can show one phase per frame, so this lift waits for the next BeginFrame.
            if (t.phase == TouchPhase::Began) {
                m_PendingEnds.emplace_back(fingerId, phase);
            } else {
                t.phase = phase;
            }
            break;
    }
}

void InputState::PadAxisChanged(PadAxis axis, float value) noexcept {
    if (axis == PadAxis::Count) return;
    m_Pad[static_cast<size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void InputState::BeginFrame() {
    m_Down.reset();
    m_Up.reset();
    m_ButtonDown = {};
    m_ButtonUp = {};
    m_Wheel = {0, 0};
    m_Text.clear();
    m_FrameStartMouse = m_MousePosition;
    // Finished touches must go before the loop below makes the rest Stationary; afterwards they
    // could not be told apart and would stay in the list.
    std::erase_if(m_Touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
    for (auto& t : m_Touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // Runs after the reset so the late lift is what this frame shows; the next BeginFrame erases
    // it. A second entry for the same finger finds no Stationary record and does nothing.
    for (auto& [id, phase] : m_PendingEnds)
        for (auto& t : m_Touches)
            if (t.fingerId == id && t.phase == TouchPhase::Stationary) {
                t.phase = phase;
                break;
            }
    m_PendingEnds.clear();
}

void InputState::EndSample() {
    m_MouseDelta = m_MousePosition - m_FrameStartMouse;
    ComputeAxes();
}

void InputState::ComputeAxes() {
    m_AxisValues.assign(m_Map.axes.size(), 0.0f);
    for (size_t i = 0; i < m_Map.axes.size(); ++i) {
        const InputAxis& axis = m_Map.axes[i];
        float v = 0;
        // Several held keys for one direction count once, and opposite directions cancel: Left, A
        // and D together give 1 - 1 = 0.
        for (Key k : axis.positive)
            if (KeyHeld(k)) {
                v += 1;
                break;
            }
        for (Key k : axis.negative)
            if (KeyHeld(k)) {
                v -= 1;
                break;
            }
        if (axis.padAxis >= 0 && axis.padAxis < static_cast<int>(PadAxis::Count)) {
            const float p = m_Pad[static_cast<size_t>(axis.padAxis)];
            // The dead zone cuts without rescaling: with 0.2, a stick at 0.2 adds 0 and one at
            // 0.25 adds 0.25.
            if (std::fabs(p) > axis.deadZone) v += p * axis.padScale;
        }
        // Keys and sticks give a direction (-1..1); mouse movement is an amount and unbounded.
        v = std::clamp(v, -1.0f, 1.0f);
        // Added after the clamp, so 30 pixels at a scale of 0.1 give 3.
        if (axis.mouseAxis == 0) v += m_MouseDelta.x * axis.mouseScale;
        if (axis.mouseAxis == 1) v += m_MouseDelta.y * axis.mouseScale;
        m_AxisValues[i] = v;
    }
}

void InputState::Capture(InputFrame& f) const {
    f.held = m_Held;
    f.down = m_Down;
    f.up = m_Up;
    f.mousePresent = m_MousePresent;
    f.mousePosition = m_MousePosition;
    f.mouseDelta = m_MouseDelta;
    f.wheel = m_Wheel;
    f.buttonHeld = m_ButtonHeld;
    f.buttonDown = m_ButtonDown;
    f.buttonUp = m_ButtonUp;
    f.touches = m_Touches;
    f.touchSupported = m_TouchSupported;
    f.pad = m_Pad;
    f.text = m_Text;
    f.screenWidth = Screen::Width();
    f.screenHeight = Screen::Height();
}

void InputState::Restore(const InputFrame& f) {
    m_Held = f.held;
    m_Down = f.down;
    m_Up = f.up;
    m_MousePresent = f.mousePresent;
    m_MousePosition = f.mousePosition;
    m_FrameStartMouse = f.mousePosition;
    m_MouseDelta = f.mouseDelta;
    m_Wheel = f.wheel;
    m_ButtonHeld = f.buttonHeld;
    m_ButtonDown = f.buttonDown;
    m_ButtonUp = f.buttonUp;
    m_Touches = f.touches;
    // Lifts waiting from the replaced state would otherwise end a restored touch with the same
    // finger id next frame.
    m_PendingEnds.clear();
    m_TouchSupported = f.touchSupported;
    m_Pad = f.pad;
    m_Text = f.text;
    ComputeAxes();
}

void InputState::TakeDevicesFrom(const InputState& devices) {
    // Whole-object assignment would overwrite the map, so it is set aside first. The copied axis
    // values follow the other state's map and are computed again.
    InputMap map = std::move(m_Map);
    *this = devices;
    m_Map = std::move(map);
    ComputeAxes();
}

void InputState::Reset() {
    // Axis values end up empty here, so AxisValue answers 0 until the next EndSample.
    InputMap map = std::move(m_Map);
    *this = InputState{};
    m_Map = std::move(map);
}

bool InputState::AnyKeyHeld() const noexcept {
    if (m_Held.any()) return true;
    return std::any_of(m_ButtonHeld.begin(), m_ButtonHeld.end(), [](bool b) { return b; });
}

bool InputState::AnyKeyDown() const noexcept {
    if (m_Down.any()) return true;
    return std::any_of(m_ButtonDown.begin(), m_ButtonDown.end(), [](bool b) { return b; });
}

const Touch* InputState::FindTouch(int fingerId) const noexcept {
    for (const auto& t : m_Touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool InputState::ButtonHeld(const InputButton& button) const noexcept {
    for (Key k : button.keys)
        if (KeyHeld(k)) return true;
    for (int b : button.mouseButtons)
        if (MouseButtonHeld(b)) return true;
    return false;
}

// One source is enough, even with another already held: pressing PadA while Space is down counts
// as a new Jump press.
bool InputState::ButtonDown(const InputButton& button) const noexcept {
    for (Key k : button.keys)
        if (KeyDown(k)) return true;
    for (int b : button.mouseButtons)
        if (MouseButtonDown(b)) return true;
    return false;
}

// Releasing one of two held sources reports up while ButtonHeld still answers true.
bool InputState::ButtonUp(const InputButton& button) const noexcept {
    for (Key k : button.keys)
        if (KeyUp(k)) return true;
    for (int b : button.mouseButtons)
        if (MouseButtonUp(b)) return true;
    return false;
}

}  // namespace hb
