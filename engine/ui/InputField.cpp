/*
 * Edits a string from the keys read on each frame while the field is selected and focused. Focus
 * starts this and notes the frame; OnSelectedFrame builds the edited text and hands it to SetText,
 * which applies the limit and sends a notice only for a real change. Editing ends by Return,
 * Escape, cancel or loss of selection, each of which sends onEndEdit, or by disabling, which does
 * not.
 */
#include "engine/ui/InputField.h"

#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/TextMetrics.h"

namespace hb {

HB_REGISTER(InputField) {
    type.Base<Selectable>();
    type.Field("text", &InputField::text);
    type.Field("characterLimit", &InputField::characterLimit);
    type.Field("textComponent", &InputField::textComponent);
    type.Field("placeholder", &InputField::placeholder);
    type.Field("onValueChanged", &InputField::onValueChanged);
    type.Field("onEndEdit", &InputField::onEndEdit);
    type.Field("onSubmit", &InputField::onSubmit);
    type.Method("SetText", &InputField::SetText);
}

std::string InputField::Limited(const std::string& s) const {
    if (characterLimit <= 0) return s;
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the cut
        // falls between characters. With limit 2, "aéb" (4 bytes) is cut at byte 3 and gives "aé".
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (count == static_cast<size_t>(characterLimit)) return s.substr(0, i);
            ++count;
        }
    }
    return s;
}

void InputField::SetText(const std::string& newText) {
    std::string limited = Limited(newText);
    if (limited == text) return;
    text = std::move(limited);
    onValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(const std::string& newText) { text = Limited(newText); }

void InputField::Focus() {
    if (!IsActiveAndEnabled() || !IsInteractable() || m_Focused) return;
    m_Focused = true;
    m_FocusFrame = Time::FrameCount();
    Select();
}

void InputField::EndEdit() {
    if (!m_Focused) return;
    // Cleared before the notice, so a listener that ends the edit again or moves the selection
    // does not cause a second one.
    m_Focused = false;
    onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(const PointerEvent&) { Focus(); }
void InputField::OnCancel() { EndEdit(); }
void InputField::OnDeselect() { EndEdit(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    m_Focused = false;
}

void InputField::OnSelectedFrame() {
    if (!m_Focused) return;
    // The Return that focused the field must not also submit it.
    const bool focusedNow = m_FocusFrame == Time::FrameCount();
    if (!focusedNow && Input::GetKeyDown(Key::Escape)) {
        EndEdit();
        return;
    }
    std::string edited = text;
    if (Input::GetKeyDown(Key::Backspace) && !edited.empty()) {
        // Steps back over continuation bytes to the character's first byte: for "é" (C3 A9) both
        // bytes go.
        size_t cut = edited.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(edited[cut]) & 0xC0) == 0x80) --cut;
        edited.erase(cut);
    }
    for (char c : Input::InputString()) {
        const auto u = static_cast<unsigned char>(c);
        // The unsigned copy matters: bytes of non-ASCII characters would be negative in a signed
        // char and be dropped as control characters.
        if (u < 0x20 || u == 0x7F) continue;  // control characters never enter the text
        edited.push_back(c);
    }
    // Applied before Return is checked, so onSubmit hears the characters typed in this same frame.
    SetText(edited);
    if (!focusedNow && (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::KeypadEnter))) {
        m_Focused = false;
        onSubmit.Invoke(text);
        onEndEdit.Invoke(text);
    }
}

void InputField::BeforeChildLayout() {
    if (TextLabel* label = textComponent.Get()) label->text = text;
    if (UiGraphic* p = placeholder.Get()) p->SetHiddenByOwner(!text.empty());
}

}  // namespace hb
