#pragma once
// A nine-part piece for the level-building tools (a paddock of corner, side and middle
// pieces). When it is added, and on Reset, it finds its parts by name, makes sure it has a
// "Generated" child for generated pieces and records the centre part's bounds. Without a
// centre part it keeps the bounds it had and warns.
#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"
#include "engine/graphics/Geometry.h"
#include "game/world/SmartParts.h"

namespace hb {

class Transform;

class MegaSmartObject final : public Component {
    HB_REFLECT(MegaSmartObject)

public:
    Bounds originBounds;
    Bounds bounds;
    SmartParts parts;
    Ref<Transform> generated;

    void Reset();

    // The box around every renderer of `object` and below it, measured with the object's
    // rotation cleared, relative to its position. The rotation is restored.
    [[nodiscard]] static Bounds LocalBounds(Transform& object);

protected:
    void OnCreate() override;
};

}  // namespace hb
