/*
 * Gathers the named parts, the container for generated pieces and the centre part's bounds. Reset
 * does all of it, on creation and on request, and can run repeatedly because it reuses an existing
 * container.
 */
#include "game/world/MegaSmartObject.h"

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/Renderer.h"

namespace hb {

HB_REGISTER(MegaSmartObject) {
    type.Base<Component>();
    type.Field("parts", &MegaSmartObject::parts);
    type.Field("generated", &MegaSmartObject::generated);
    type.Method("Reset", &MegaSmartObject::Reset);
}

void MegaSmartObject::OnCreate() { Reset(); }

void MegaSmartObject::Reset() {
    parts = SmartParts::Find(Owner());
    if (parts.center) parts.alternateCenters = {parts.center};

    generated = nullptr;
    // If several children bear the name, the last one is taken.
    for (const auto& child : Owner().Children())
        if (child->name == "Generated") generated = &child->GetTransform();
    if (!generated) {
        SceneObject& container = Owner().CreateChild("Generated");
        container.GetTransform().SetLocalPosition(Vector3{0});
        container.GetTransform().SetLocalRotation(Quaternion{1, 0, 0, 0});
        generated = &container.GetTransform();
    }

    Transform* center = parts.center.Get();
    if (!center) {
        Log::Warning("MegaSmartObject '{}' has no centre part \"C\"; its bounds stay as they were", Owner().name);
        return;
    }
    bounds = LocalBounds(*center);
    // The box is relative to the centre part, so the part's offset is added: a box centre of (0,
    // 1, 0) and an offset of (2, 0, 0) give (2, 1, 0).
    bounds.center += center->LocalPosition();
    originBounds = bounds;
}

Bounds MegaSmartObject::LocalBounds(Transform& object) {
    const Quaternion rotation = object.Rotation();
    object.SetRotation(Quaternion{1, 0, 0, 0});
    Bounds box(object.Position(), Vector3{0});
    // The first box replaces the starting one, so the object's own position does not stretch the
    // result; without renderers the box has zero size.
    bool first = true;
    for (Renderer* renderer : object.Owner().GetComponentsInChildren<Renderer>(true)) {
        const Bounds b = renderer->WorldBounds();
        if (first) box = b;
        else box.Encapsulate(b);
        first = false;
    }
    object.SetRotation(rotation);
    box.center -= object.Position();
    return box;
}

}  // namespace hb
