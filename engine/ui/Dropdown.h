#pragma once
// A choice of one option from a list. Clicking (or submitting) opens the list under the
// control; clicking an option picks it, clicking elsewhere or "Cancel" closes the list.
// While open, up and down move the highlight and "Submit" picks it. The list is drawn by
// the UI system above every canvas; it has no scene objects of its own.
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiValueEvent.h"

namespace hb {

struct DropdownOption {
    std::string text;
    Ref<Sprite> image;
};

class Dropdown : public Selectable, public UiClickHandler {
public:
    Ref<TextLabel> captionText;
    std::vector<DropdownOption> options;
    int value = 0;
    UiValueEvent<int> onValueChanged;

    // Clamped into the options; a change writes the caption and sends the notice.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Writes the chosen option's text into the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    [[nodiscard]] bool IsExpanded() const noexcept { return m_Expanded; }
    [[nodiscard]] int HighlightedOption() const noexcept { return m_Highlight; }
    // Row i of the open list, in screen pixels: below the control, or above it when the
    // list would leave the bottom of the screen.
    [[nodiscard]] Rect OptionRect(int index) const;
    [[nodiscard]] float OptionFontSize() const;

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override;
    void OnCancel() override { Hide(); }
    bool OnMove(MoveDirection direction) override;
    void OnDeselect() override { Hide(); }

protected:
    void OnStart() override { RefreshShownValue(); }
    void OnDisable() override;

private:
    [[nodiscard]] int Clamp(int index) const noexcept;
    bool m_Expanded = false;
    int m_Highlight = 0;
};

}  // namespace hb
