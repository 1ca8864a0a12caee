#pragma once
// The device state of one frame, written by an input backend and read through `Input`.
//
// A frame begins by forgetting what happened in the last one (keys that went down or up,
// wheel turns, typed text, finished touches); the backend then reports what happened
// since, in order. A press and a release in the same frame both count: the key "went
// down" and "went up" this frame and is not held afterwards. A finger that touches and
// lifts within one frame shows as Began this frame and as Ended the next, so every touch
// is seen beginning.
#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/InputMap.h"
#include "engine/input/Key.h"

namespace hb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};       // pixels, bottom-left origin, y up
    Vector2 deltaPosition{0, 0};  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;

    friend bool operator==(const Touch&, const Touch&) = default;
};

// Controller sticks, values -1..1 with y up.
enum class PadAxis { LeftX, LeftY, RightX, RightY, Count };

inline constexpr int k_MouseButtonCount = 5;  // 0 left, 1 right, 2 middle, 3 and 4 extra

// Everything a frame's readers learn from the devices, and the size of the screen they
// measure against: what a recording keeps of a frame and a replay puts back, so a replayed
// frame reads exactly as the recorded one did (the axes follow from it).
struct InputFrame {
    std::bitset<k_KeyCount> held, down, up;
    bool mousePresent = false;
    Vector2 mousePosition{0, 0};
    Vector2 mouseDelta{0, 0};
    Vector2 wheel{0, 0};
    std::array<bool, k_MouseButtonCount> buttonHeld{}, buttonDown{}, buttonUp{};
    std::vector<Touch> touches;
    bool touchSupported = false;
    std::array<float, static_cast<size_t>(PadAxis::Count)> pad{};
    std::string text;
    int screenWidth = 0;
    int screenHeight = 0;

    friend bool operator==(const InputFrame&, const InputFrame&) = default;
};

class InputState {
public:
    // --- Written by backends ---------------------------------------------------------
    void KeyChanged(Key key, bool down) noexcept;
    void MouseMoved(Vector2 position) noexcept;
    void MouseButtonChanged(int button, bool down) noexcept;
    void MouseWheel(Vector2 delta) noexcept;
    void MousePresence(bool present) noexcept { m_MousePresent = present; }
    // Began, Moved, Ended or Cancelled; Stationary is the state's own business.
    void TouchChanged(int fingerId, TouchPhase phase, Vector2 position);
    void PadAxisChanged(PadAxis axis, float value) noexcept;
    void TextTyped(std::string_view utf8) { m_Text += utf8; }
    void SetTouchSupported(bool supported) noexcept { m_TouchSupported = supported; }

    // --- Frame boundaries (the input system calls these) -----------------------------
    void BeginFrame();
    void EndSample();
    // Back to no keys, no mouse, no touches; the key map is kept.
    void Reset();

    // --- Recording and replay ----------------------------------------------------------
    // What this frame reads (the screen's size included), written over `into`: a frame the
    // caller keeps, so that capturing every frame reuses its room.
    void Capture(InputFrame& into) const;
    // Makes this frame read as `frame` did; the next frame begins from it as from a
    // sample. The screen's size is the caller's business.
    void Restore(const InputFrame& frame);
    // Takes over the devices' state of `devices` (a replay ends and the player's own
    // devices are read again), keeping this state's key map.
    void TakeDevicesFrom(const InputState& devices);

    // --- Read through Input ----------------------------------------------------------
    [[nodiscard]] bool KeyHeld(Key key) const noexcept { return m_Held[Index(key)]; }
    [[nodiscard]] bool KeyDown(Key key) const noexcept { return m_Down[Index(key)]; }
    [[nodiscard]] bool KeyUp(Key key) const noexcept { return m_Up[Index(key)]; }
    [[nodiscard]] bool AnyKeyHeld() const noexcept;
    [[nodiscard]] bool AnyKeyDown() const noexcept;

    [[nodiscard]] bool MousePresent() const noexcept { return m_MousePresent; }
    [[nodiscard]] Vector2 MousePosition() const noexcept { return m_MousePosition; }
    [[nodiscard]] Vector2 MouseDelta() const noexcept { return m_MouseDelta; }
    [[nodiscard]] Vector2 MouseWheelDelta() const noexcept { return m_Wheel; }
    [[nodiscard]] bool MouseButtonHeld(int b) const noexcept { return ValidButton(b) && m_ButtonHeld[static_cast<size_t>(b)]; }
    [[nodiscard]] bool MouseButtonDown(int b) const noexcept { return ValidButton(b) && m_ButtonDown[static_cast<size_t>(b)]; }
    [[nodiscard]] bool MouseButtonUp(int b) const noexcept { return ValidButton(b) && m_ButtonUp[static_cast<size_t>(b)]; }

    [[nodiscard]] const std::vector<Touch>& Touches() const noexcept { return m_Touches; }
    [[nodiscard]] const Touch* FindTouch(int fingerId) const noexcept;
    [[nodiscard]] bool TouchSupported() const noexcept { return m_TouchSupported; }
    [[nodiscard]] float PadAxisValue(PadAxis axis) const noexcept { return m_Pad[static_cast<size_t>(axis)]; }
    [[nodiscard]] const std::string& TypedText() const noexcept { return m_Text; }

    [[nodiscard]] InputMap& Map() noexcept { return m_Map; }
    [[nodiscard]] const InputMap& Map() const noexcept { return m_Map; }
    // Axis values of the current frame, in the map's order.
    [[nodiscard]] float AxisValue(size_t axisIndex) const noexcept {
        return axisIndex < m_AxisValues.size() ? m_AxisValues[axisIndex] : 0.0f;
    }
    [[nodiscard]] bool ButtonHeld(const InputButton& button) const noexcept;
    [[nodiscard]] bool ButtonDown(const InputButton& button) const noexcept;
    [[nodiscard]] bool ButtonUp(const InputButton& button) const noexcept;

private:
    static size_t Index(Key key) noexcept {
        const int i = static_cast<int>(key);
        return i > 0 && i < k_KeyCount ? static_cast<size_t>(i) : 0;
    }
    static bool ValidButton(int b) noexcept { return b >= 0 && b < k_MouseButtonCount; }
    Touch& TouchRecord(int fingerId, Vector2 position, bool& created);
    void ComputeAxes();

    std::bitset<k_KeyCount> m_Held, m_Down, m_Up;
    bool m_MousePresent = false;
    Vector2 m_MousePosition{0, 0};
    Vector2 m_FrameStartMouse{0, 0};
    Vector2 m_MouseDelta{0, 0};
    Vector2 m_Wheel{0, 0};
    std::array<bool, k_MouseButtonCount> m_ButtonHeld{}, m_ButtonDown{}, m_ButtonUp{};
    std::vector<Touch> m_Touches;
    // Fingers that lifted in the frame they touched: reported as ended next frame.
    std::vector<std::pair<int, TouchPhase>> m_PendingEnds;
    bool m_TouchSupported = false;
    std::array<float, static_cast<size_t>(PadAxis::Count)> m_Pad{};
    std::string m_Text;
    InputMap m_Map = InputMap::Default();
    std::vector<float> m_AxisValues;
};

}  // namespace hb
