#pragma once
// A one-line text entry. Clicking or submitting focuses it; while focused it takes typed
// text (up to `characterLimit` characters, 0 for no limit), Backspace removes the last
// character, Return submits and Escape leaves. Keyboard navigation waits while it is
// focused. `textComponent` shows the text; `placeholder` shows while the text is empty.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiValueEvent.h"

namespace hb {

class InputField : public Selectable, public UiClickHandler {
public:
    std::string text;
    int characterLimit = 0;
    Ref<TextLabel> textComponent;
    Ref<UiGraphic> placeholder;
    UiValueEvent<std::string> onValueChanged;
    UiValueEvent<std::string> onEndEdit;
    UiValueEvent<std::string> onSubmit;

    // Cut to the character limit (whole characters); a change sends onValueChanged.
    void SetText(const std::string& newText);
    void SetTextWithoutNotify(const std::string& newText);
    void Focus();
    // Leaves editing; onEndEdit hears the text.
    void EndEdit();
    [[nodiscard]] bool IsFocused() const noexcept { return m_Focused; }

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override { Focus(); }
    void OnCancel() override;
    void OnDeselect() override;
    void OnSelectedFrame() override;
    [[nodiscard]] bool CapturesKeyboard() const override { return m_Focused; }
    void BeforeChildLayout() override;

protected:
    void OnDisable() override;

private:
    [[nodiscard]] std::string Limited(const std::string& s) const;
    bool m_Focused = false;
    int64_t m_FocusFrame = -1;
};

}  // namespace hb
