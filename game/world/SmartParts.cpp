/*
 * Finds the parts of a tiled piece by child name and switches them on or off together. Find fills
 * a fresh value from an object's children, and SetActive later works through whichever references
 * are set; alternateCenters takes part in neither and comes in through its registered field.
 */
#include "game/world/SmartParts.h"

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(SmartParts) {
    type.Field("topLeft", &SmartParts::topLeft);
    type.Field("top", &SmartParts::top);
    type.Field("topRight", &SmartParts::topRight);
    type.Field("left", &SmartParts::left);
    type.Field("center", &SmartParts::center);
    type.Field("right", &SmartParts::right);
    type.Field("bottomLeft", &SmartParts::bottomLeft);
    type.Field("bottom", &SmartParts::bottom);
    type.Field("bottomRight", &SmartParts::bottomRight);
    type.Field("alternateCenters", &SmartParts::alternateCenters);
}

namespace {

// Looks one level down only, and the first child with exactly this name wins; null means there is
// none.
Transform* DirectChild(const SceneObject& owner, const char* childName) {
    for (const auto& child : owner.Children())
        if (child->name == childName) return &child->GetTransform();
    return nullptr;
}

}  // namespace

SmartParts SmartParts::Find(const SceneObject& owner) {
    SmartParts parts;
    parts.topLeft = DirectChild(owner, "TL");
    parts.top = DirectChild(owner, "T");
    parts.topRight = DirectChild(owner, "TR");
    parts.left = DirectChild(owner, "L");
    parts.center = DirectChild(owner, "C");
    parts.right = DirectChild(owner, "R");
    parts.bottomLeft = DirectChild(owner, "BL");
    parts.bottom = DirectChild(owner, "B");
    parts.bottomRight = DirectChild(owner, "BR");
    return parts;
}

void SmartParts::SetActive(bool active) {
    // The list holds pointers to the members, so no Ref is copied, and an empty part is passed
    // over.
    for (Ref<Transform>* part : {&topLeft, &top, &topRight, &left, &center, &right, &bottomLeft, &bottom, &bottomRight})
        if (Transform* t = part->Get()) t->Owner().SetActive(active);
}

}  // namespace hb
