#pragma once
// Keys the game and the UI can ask about. Controller buttons are keys too, so one map
// serves keyboard and controller; the phone's back key arrives as Escape.
#include <optional>
#include <string>
#include <string_view>

namespace hb {

enum class Key : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash,
    KeypadEnter,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // Controller buttons (a standard pad layout: A bottom, B right, X left, Y top).
    PadA, PadB, PadX, PadY, PadStart, PadBack, PadLeftShoulder, PadRightShoulder,
    PadUp, PadDown, PadLeft, PadRight,
    Count
};

inline constexpr int k_KeyCount = static_cast<int>(Key::Count);

// The name used in scripted input and the key map ("A", "Alpha1", "Escape", "PadA").
[[nodiscard]] std::string_view KeyName(Key key) noexcept;
[[nodiscard]] std::optional<Key> KeyFromName(std::string_view name) noexcept;

}  // namespace hb
