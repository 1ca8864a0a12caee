/*
 * Opens and closes a panel by switching its object on or off together with the input flag of its
 * CanvasGroup. Each path looks the group up first.
 */
#include "game/ui/Modal.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(Modal) {
    type.Base<Component>();
    type.Field("canvasGroup", &Modal::canvasGroup);
    type.Method("Show", &Modal::Show);
    type.Method("CloseModal", &Modal::CloseModal);
}

void Modal::LazyLoad() {
    // A group wired in content wins; otherwise the one on this object is used. If there is
    // neither, only the object's active state changes.
    if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
}

void Modal::Show() {
    LazyLoad();
    Owner().SetActive(true);
    EnableInteractivity();
}

void Modal::CloseModal() {
    Owner().SetActive(false);
    DisableInteractivity();
}

void Modal::EnableInteractivity() {
    LazyLoad();
    if (CanvasGroup* group = canvasGroup.Get()) group->interactable = true;
}

void Modal::DisableInteractivity() {
    LazyLoad();
    if (CanvasGroup* group = canvasGroup.Get()) group->interactable = false;
}

}  // namespace hb
