/*
 * Keeps a list of the existing on-screen buttons and records, for each, the frame in which its
 * press counts and whether it is held.
 */
#include "engine/quests/TouchButton.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(TouchButton) {
    type.Base<Component>();
    type.Field("buttonName", &TouchButton::buttonName);
    type.Method("Press", &TouchButton::Press);
}

namespace {
std::vector<TouchButton*>& Registry() {
    static std::vector<TouchButton*> buttons;
    return buttons;
}
}  // namespace

const std::vector<TouchButton*>& TouchButton::All() noexcept { return Registry(); }

void TouchButton::OnCreate() { Registry().push_back(this); }

void TouchButton::OnDestroy() { std::erase(Registry(), this); }

// Ends the hold, so a button disabled while pressed does not come back held.
void TouchButton::OnDisable() { m_Held = false; }

void TouchButton::OnPointerDown(const PointerEvent&) {
    Press();
    m_Held = true;
}

void TouchButton::OnPointerUp(const PointerEvent&) { m_Held = false; }

// A press in frame 10 stores 11, so WentDownThisFrame can be true in frame 11 and is false from 12
// on.
void TouchButton::Press() { m_DownFrame = Time::FrameCount() + 1; }

bool TouchButton::WentDownThisFrame() const { return m_DownFrame == Time::FrameCount() && IsActiveAndEnabled(); }

}  // namespace hb
