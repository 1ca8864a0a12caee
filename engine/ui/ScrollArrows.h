#pragma once
// Arrows beside a sideways scroll view that show there is more to see: each is switched on
// while a control of the content (a child with a Selectable: a card, not a spacer) lies
// partly or wholly past the viewport on its side, and a click on it scrolls the content a
// `step` that way. With both switched off every control is in view.
#include "engine/base/SceneObject.h"
#include "engine/ui/ScrollView.h"

namespace hb {

class ScrollArrows : public Component {
public:
    Ref<ScrollView> scrollView;
    Ref<SceneObject> previousArrow;  // left
    Ref<SceneObject> nextArrow;      // right
    float step = 240;                // canvas units a click scrolls

    void ScrollPrevious();
    void ScrollNext();

private:
    void OnLateFrame() override;
};

}  // namespace hb
