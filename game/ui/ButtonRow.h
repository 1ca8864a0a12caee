#pragma once
// What the level map and the player select screen share: their buttons are copies of
// templates placed in a layout row, with a spacer kept after the last one, and keyboard
// and controller neighbours along the row.
#include <vector>

#include "engine/base/SceneObject.h"
#include "engine/ui/Button.h"

namespace hb {

// Copies `buttonTemplate` into `layout` as its last child (scale 1), keeping `rightBuffer`
// (when set) after it.
SceneObject& AddToRow(const SceneObject& buttonTemplate, SceneObject& layout, SceneObject* rightBuffer);

// The same for a template known by a component of its root; answers the copy's component.
template <typename T>
T* AddToRow(const T* buttonTemplate, SceneObject* layout, SceneObject* rightBuffer) {
    if (!buttonTemplate || !layout) return nullptr;
    return AddToRow(buttonTemplate->Owner(), *layout, rightBuffer).template GetComponent<T>();
}

// Left and right neighbours along the row: the first button's left is `backButton`, the
// last one has no right neighbour. Rows of zero or one button are fine.
void LinkRow(const std::vector<Ref<Button>>& buttons, Selectable* backButton);

}  // namespace hb
