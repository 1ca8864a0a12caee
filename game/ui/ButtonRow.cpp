/*
 * Fills a layout row with copies of templates and chains the row's buttons for left and right
 * navigation.
 */
#include "game/ui/ButtonRow.h"

#include "engine/base/Transform.h"
#include "engine/content/Copy.h"

namespace hb {

SceneObject& AddToRow(const SceneObject& buttonTemplate, SceneObject& layout, SceneObject* rightBuffer) {
    SceneObject& copy = CopyOf(buttonTemplate, &layout);
    copy.GetTransform().SetLocalScale({1, 1, 1});
    // The copy was appended behind the spacer: with two buttons, spacer 2 and copy 3, moving the
    // spacer to 4 - 1 = 3 slides the copy to 2.
    if (rightBuffer && rightBuffer->Parent() == &layout) rightBuffer->SetSiblingIndex(layout.ChildCount() - 1);
    return copy;
}

void LinkRow(const std::vector<Ref<Button>>& buttons, Selectable* backButton) {
    const size_t count = buttons.size();
    for (size_t i = 0; i < count; ++i) {
        Button* button = buttons[i].Get();
        if (!button) continue;
        button->selectOnLeft = i == 0 ? backButton : buttons[i - 1].Get();
        button->selectOnRight = i + 1 < count ? buttons[i + 1].Get() : nullptr;
    }
}

}  // namespace hb
