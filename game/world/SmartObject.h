#pragma once
// Arranges its children in a ring of radius `distance` around itself (clockwise seen from
// above, the first one ahead) and settles each on the ground under it every frame, so the
// pieces follow the terrain wherever the ring is moved, turned or spread.
//
// A piece with a box volume is set on the ground by rays from just above its box (stood
// at the ring's height), down through its four bottom corners, each hit pulling the position and the up direction half way to itself; the
// piece's own shapes are skipped by the rays rather than switched off, so triggers on the
// pieces are not entered again every frame, and a shape that was off before placement is
// on after it.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"

namespace hb {

class SceneObject;
class Transform;

class SmartObject final : public Component {
    HB_REFLECT(SmartObject)

public:
    float distance = 10;
    float rotationOffset = 0;  // degrees about the object's up direction
    Ref<SceneObject> pieceTemplate;

    // Places every child now (what each frame does).
    void PlaceChildren();

protected:
    void OnFrame() override;

private:
    // The ground normal under the child; `center` becomes the ground point.
    Vector3 Ground(Transform& child, Vector3& center) const;
};

}  // namespace hb
