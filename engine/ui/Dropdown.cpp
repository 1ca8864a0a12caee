/*
 * Keeps a chosen index into the options, plus an open flag and a highlight that moves on its own
 * until it is submitted. Show copies the value into the highlight, OnMove shifts it, and OnSubmit
 * closes the list and passes it to SetValue, which stores it, writes the caption and then tells
 * listeners.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/UiRect.h"

namespace hb {

HB_REGISTER(DropdownOption) {
    type.Field("text", &DropdownOption::text);
    type.Field("image", &DropdownOption::image);
}

HB_REGISTER(Dropdown) {
    type.Base<Selectable>();
    type.Field("captionText", &Dropdown::captionText);
    type.Field("options", &Dropdown::options);
    type.Field("value", &Dropdown::value);
    type.Field("onValueChanged", &Dropdown::onValueChanged);
    type.Method("SetValue", &Dropdown::SetValue);
    type.Method("Show", &Dropdown::Show);
    type.Method("Hide", &Dropdown::Hide);
}

// With three options, 7 becomes 2 and -1 becomes 0. The empty case must return first, since
// std::clamp needs a low bound no greater than the high one; the 0 it gives is then not a valid
// index.
int Dropdown::Clamp(int index) const noexcept {
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
    const int v = Clamp(index);
    if (v == value) return;
    value = v;
    RefreshShownValue();
    onValueChanged.Invoke(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value = Clamp(index);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back(DropdownOption{t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
    Hide();
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    TextLabel* caption = captionText.Get();
    if (!caption) return;
    // Clamped for display only: a `value` written directly and out of range stays as it is.
    const int v = Clamp(value);
    caption->text = options.empty() ? std::string{} : options[static_cast<size_t>(v)].text;
}

void Dropdown::Show() {
    if (!IsActiveAndEnabled() || !IsInteractable() || options.empty()) return;
    m_Expanded = true;
    m_Highlight = Clamp(value);
}

void Dropdown::Hide() { m_Expanded = false; }

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

Rect Dropdown::OptionRect(int index) const {
    const UiRect* rect = Owner().GetComponentInParent<UiRect>();
    const Rect r = rect ? rect->ScreenRect() : Rect{};
    const float h = r.height;
    const float count = static_cast<float>(options.size());
    Rect row{r.x, r.y - h * static_cast<float>(index + 1), r.width, h};
    // Flipped above the control, rows still read top to bottom. With y 20, height 30 and three
    // options, 20 - 90 is below 0, so row 0 sits at 110 and row 2 at 50, right on top of the
    // control.
    if (r.y - h * count < 0) row.y = r.y + r.height + h * (count - 1 - static_cast<float>(index));
    return row;
}

float Dropdown::OptionFontSize() const {
    const UiRect* rect = Owner().GetComponentInParent<UiRect>();
    const float scale = rect ? rect->CanvasScale() : 1.0f;
    const TextLabel* caption = captionText.Get();
    return static_cast<float>(caption ? caption->fontSize : 14) * scale;
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (m_Expanded) Hide();
    else Show();
}

void Dropdown::OnSubmit() {
    if (!m_Expanded) {
        Show();
        return;
    }
    // Closed before the value is sent, so listeners already see IsExpanded() false.
    Hide();
    SetValue(m_Highlight);
}

bool Dropdown::OnMove(MoveDirection direction) {
    if (!m_Expanded) return false;
    if (direction == MoveDirection::Up) m_Highlight = Clamp(m_Highlight - 1);
    if (direction == MoveDirection::Down) m_Highlight = Clamp(m_Highlight + 1);
    // Taken even at the ends of the list and for left and right, so an open list keeps the
    // selection here.
    return true;
}

}  // namespace hb
