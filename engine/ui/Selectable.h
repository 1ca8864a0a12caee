#pragma once
// The base of every control that can be pressed and selected: buttons, toggles, sliders,
// drop-downs, text fields. It carries the control's interactable switch, its looks (a
// tint of `targetGraphic`, by default the first graphic on the same object) and its
// keyboard and controller neighbours.
//
// A control is interactable when its own switch is on and no canvas group above it says
// otherwise. The UI system keeps at most one control selected; arrow keys, the controller's
// pad and stick move the selection to the neighbour in that direction (skipping
// neighbours that are switched off or not interactable), and "Submit" presses it.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiTypes.h"

namespace hb {

class Selectable : public UiElement, public UiPressHandler, public UiHoverHandler {
public:
    bool interactable = true;
    Ref<UiGraphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;

    // Own switch and every canvas group above.
    [[nodiscard]] bool IsInteractable() const;
    void SetInteractable(bool on) noexcept { interactable = on; }

    [[nodiscard]] bool IsPressed() const noexcept { return m_PressCount > 0 && m_HoverCount > 0; }
    [[nodiscard]] bool IsHovered() const noexcept { return m_HoverCount > 0; }
    [[nodiscard]] bool IsSelected() const noexcept { return m_Selected; }
    // Makes this the selected control of the UI system.
    void Select();

    // The neighbour a move in `direction` reaches: the set one, or past it while it is
    // switched off or not interactable. Null when there is none.
    [[nodiscard]] Selectable* FindSelectableOn(MoveDirection direction) const;
    [[nodiscard]] Ref<Selectable>& Neighbour(MoveDirection direction) noexcept;
    [[nodiscard]] const Ref<Selectable>& Neighbour(MoveDirection direction) const noexcept;

    // --- Called by the UI system -----------------------------------------------------
    // A navigation move while selected; true when the control used it itself (a slider
    // taking left and right), false to move the selection.
    virtual bool OnMove(MoveDirection /*direction*/) { return false; }
    virtual void OnSubmit() {}
    virtual void OnCancel() {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // Just before this control's children are laid out: refresh the parts it drives.
    virtual void BeforeChildLayout() {}
    // Every frame while selected, after navigation: controls that read keys do it here.
    virtual void OnSelectedFrame() {}
    // True while the control takes typed keys (a focused text field): navigation waits.
    [[nodiscard]] virtual bool CapturesKeyboard() const { return false; }
    // Tints the target graphic for the current state.
    void ApplyLook();
    void SetSelectedFlag(bool selected);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

protected:
    Selectable() noexcept : UiElement(UiKind::Selectable) {}
    void OnDisable() override;
    [[nodiscard]] UiGraphic* LookGraphic() const;

private:
    int m_PressCount = 0;
    int m_HoverCount = 0;
    bool m_Selected = false;
};

}  // namespace hb
