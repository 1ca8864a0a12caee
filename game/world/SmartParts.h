#pragma once
// The nine parts of a tiled piece (corners, edges and centre), found among an object's
// direct children by their names, and the pieces that may stand in the centre.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"

namespace hb {

class SceneObject;
class Transform;

struct SmartParts {
    HB_REFLECT(SmartParts)
    Ref<Transform> topLeft, top, topRight;
    Ref<Transform> left, center, right;
    Ref<Transform> bottomLeft, bottom, bottomRight;
    std::vector<Ref<Transform>> alternateCenters;

    // Looks every part up by its child name ("TL", "T", ... "BR"); missing ones stay empty.
    static SmartParts Find(const SceneObject& owner);
    void SetActive(bool active);
};

}  // namespace hb
