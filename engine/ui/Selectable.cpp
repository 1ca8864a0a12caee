/*
 * Tracks pressing, hovering and selection for a control and turns them into one tint. Pointer
 * events only change counters, and SetSelectedFlag only the flag and its hooks; the colour follows
 * when ApplyLook is next called. Interactability is worked out afresh on each call from the
 * control and the groups above it, so nothing has to be told when a group changes.
 */
#include "engine/ui/Selectable.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace hb {

HB_REGISTER(Selectable) {
    type.Base<Component>();
    type.Field("interactable", &Selectable::interactable);
    type.Field("targetGraphic", &Selectable::targetGraphic);
    type.Field("normalColor", &Selectable::normalColor);
    type.Field("highlightedColor", &Selectable::highlightedColor);
    type.Field("pressedColor", &Selectable::pressedColor);
    type.Field("selectedColor", &Selectable::selectedColor);
    type.Field("disabledColor", &Selectable::disabledColor);
    type.Field("selectOnLeft", &Selectable::selectOnLeft);
    type.Field("selectOnRight", &Selectable::selectOnRight);
    type.Field("selectOnUp", &Selectable::selectOnUp);
    type.Field("selectOnDown", &Selectable::selectOnDown);
    type.Method("Select", &Selectable::Select);
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the control's own object and goes up to the root. One enabled group with its
    // switch off is enough to refuse, and a group nested below it cannot allow input again.
    // Disabled groups are ignored.
    for (const SceneObject* o = &Owner(); o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
                if (group->IsEnabled() && !group->interactable) return false;
    return true;
}

void Selectable::Select() {
    if (Engine* engine = Engine::CurrentOrNull())
        if (auto* ui = engine->GetSystem<UiSystem>()) ui->SetSelected(this);
}

Ref<Selectable>& Selectable::Neighbour(MoveDirection direction) noexcept {
    switch (direction) {
        case MoveDirection::Left: return selectOnLeft;
        case MoveDirection::Right: return selectOnRight;
        case MoveDirection::Up: return selectOnUp;
        case MoveDirection::Down: break;
    }
    return selectOnDown;
}

const Ref<Selectable>& Selectable::Neighbour(MoveDirection direction) const noexcept {
    return const_cast<Selectable*>(this)->Neighbour(direction);
}

Selectable* Selectable::FindSelectableOn(MoveDirection direction) const {
    // Bounded: neighbours authored in a ring of unavailable controls must not hang the frame.
    const Selectable* at = this;
    // If B is off, A to B to C returns C, and A to B to A returns null by the `next == this` test.
    // A ring that leaves out the start, such as B to C to B, is ended only by the hop count.
    for (int hops = 0; hops < 64; ++hops) {
        Selectable* next = at->Neighbour(direction).Get();
        if (!next || next == this) return nullptr;
        if (next->IsActiveAndEnabled() && next->IsInteractable()) return next;
        at = next;
    }
    return nullptr;
}

UiGraphic* Selectable::LookGraphic() const {
    if (UiGraphic* g = targetGraphic.Get()) return g;
    return Owner().GetComponent<UiGraphic>();
}

void Selectable::ApplyLook() {
    UiGraphic* g = LookGraphic();
    if (!g) return;
    Color tint = normalColor;
    // The order sets the priority: disabled wins over pressed, then hovered, then selected. A
    // press needs the pointer over the control too, so dragging off it drops the pressed colour
    // while the press is still held.
    if (!IsInteractable()) tint = disabledColor;
    else if (IsPressed()) tint = pressedColor;
    else if (IsHovered()) tint = highlightedColor;
    else if (m_Selected) tint = selectedColor;
    g->SetTint(tint);
}

void Selectable::SetSelectedFlag(bool selected) {
    if (selected == m_Selected) return;
    // Set before the hooks run, so they read the new state from IsSelected(). Dropdown closes its
    // list and InputField ends its edit in OnDeselect.
    m_Selected = selected;
    if (selected) OnSelect();
    else OnDeselect();
}

// Counted rather than flagged, so with two pointers on the control one can lift and it stays
// pressed.
void Selectable::OnPointerDown(const PointerEvent&) { ++m_PressCount; }
void Selectable::OnPointerUp(const PointerEvent&) {
    // Never below 0: OnDisable may have cleared the count while a pointer was down, and a late
    // release at -1 would swallow the next press.
    if (m_PressCount > 0) --m_PressCount;
}
void Selectable::OnPointerEnter(const PointerEvent&) { ++m_HoverCount; }
void Selectable::OnPointerExit(const PointerEvent&) {
    if (m_HoverCount > 0) --m_HoverCount;
}

// Overrides need to call this, as Dropdown and InputField do, or old counts would survive until
// the control is enabled again. The selected flag is left as it is.
void Selectable::OnDisable() {
    m_PressCount = 0;
    m_HoverCount = 0;
}

}  // namespace hb
