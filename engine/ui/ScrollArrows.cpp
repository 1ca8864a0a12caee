/*
 * Each late frame compares the content's controls with the scroll view's viewport and switches the
 * two arrows to match. The scroll methods, also registered by name, hand a signed step to
 * ScrollView::MoveContent, which stops it at the content's edges. The arrows follow from where the
 * controls lie, not from the click itself.
 */
#include "engine/ui/ScrollArrows.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/Selectable.h"

namespace hb {

HB_REGISTER(ScrollArrows) {
    type.Base<Component>();
    type.Field("scrollView", &ScrollArrows::scrollView);
    type.Field("previousArrow", &ScrollArrows::previousArrow);
    type.Field("nextArrow", &ScrollArrows::nextArrow);
    type.Field("step", &ScrollArrows::step);
    type.Method("ScrollPrevious", &ScrollArrows::ScrollPrevious);
    type.Method("ScrollNext", &ScrollArrows::ScrollNext);
}

namespace {
// Less than this much past an edge is layout rounding, not something to scroll to.
constexpr float k_HiddenSlack = 0.5f;

void Switch(const Ref<SceneObject>& arrow, bool on) {
    // Runs every frame, so SetActive is called only on a real change; an unset arrow is skipped.
    if (SceneObject* o = arrow.Get(); o && o->ActiveSelf() != on) o->SetActive(on);
}
}  // namespace

void ScrollArrows::ScrollPrevious() {
    // A positive x moves the content right, bringing what lies to the left into view.
    if (ScrollView* view = scrollView.Get()) view->MoveContent({step, 0});
}

void ScrollArrows::ScrollNext() {
    if (ScrollView* view = scrollView.Get()) view->MoveContent({-step, 0});
}

// Before the UI's layout of the frame, from the latest places of the content's controls.
void ScrollArrows::OnLateFrame() {
    // Both start false, so without a view or content both arrows are switched off.
    bool hiddenLeft = false, hiddenRight = false;
    const ScrollView* view = scrollView.Get();
    const UiRect* content = view ? view->content.Get() : nullptr;
    if (content) {
        const Rect window = view->Viewport();
        for (const auto& child : content->Owner().Children()) {
            const UiRect* rect = child->GetComponent<UiRect>();
            if (!child->ActiveSelf() || !rect || !child->GetComponent<Selectable>()) continue;
            const Rect r = rect->CanvasRect();
            // With the window's left edge at 100, a control at 99.6 still counts as in view and
            // one at 99.4 does not.
            hiddenLeft = hiddenLeft || r.x < window.x - k_HiddenSlack;
            hiddenRight = hiddenRight || r.x + r.width > window.x + window.width + k_HiddenSlack;
        }
    }
    Switch(previousArrow, hiddenLeft);
    Switch(nextArrow, hiddenRight);
}

}  // namespace hb
