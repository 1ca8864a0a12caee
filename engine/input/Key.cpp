/*
 * Converts between keys and their text names through one table indexed by the enum's value.
 * KeyFromName also accepts a few short forms, which KeyName never returns.
 */
#include "engine/input/Key.h"

#include <array>

namespace hb {

namespace {

// Entries must stay in the enum's order. A key added to the enum without a name here shifts or
// empties later entries, and the code still compiles.
constexpr std::array<std::string_view, k_KeyCount> k_Names = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "Comma", "Period", "Slash",
    "KeypadEnter",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "PadA", "PadB", "PadX", "PadY", "PadStart", "PadBack", "PadLeftShoulder", "PadRightShoulder",
    "PadUp", "PadDown", "PadLeft", "PadRight",
};

}  // namespace

std::string_view KeyName(Key key) noexcept {
    const int i = static_cast<int>(key);
    return i >= 0 && i < k_KeyCount ? k_Names[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<Key> KeyFromName(std::string_view name) noexcept {
    // Starts at 1, so "None" is not found and gives nullopt. Matching is case-sensitive: "escape"
    // fails too.
    for (int i = 1; i < k_KeyCount; ++i)
        if (k_Names[static_cast<size_t>(i)] == name) return static_cast<Key>(i);
    // Digits and the common synonyms people write in scripts.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[0] - '0'));
    // Relies on A to Z being consecutive in the enum: 'c' is 2 past 'a', which gives Key::C.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
    if (name == "Enter") return Key::Return;
    if (name == "Back") return Key::Escape;
    return std::nullopt;
}

}  // namespace hb
