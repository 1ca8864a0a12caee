#pragma once
// Draws one primitive shape with the object's transform. A model (a horse, a tower) is a
// template whose children each carry a MeshRenderer.
#include "engine/base/EnabledList.h"
#include "engine/graphics/PrimitiveMesh.h"
#include "engine/graphics/Renderer.h"

namespace hb {

class MeshRenderer final : public Renderer {
public:
    PrimitiveShape mesh = PrimitiveShape::Box;

    [[nodiscard]] Bounds LocalBounds() const { return PrimitiveMeshData(mesh).bounds; }
    [[nodiscard]] Bounds WorldBounds() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ListPlace<MeshRenderer> m_Listed;
};

}  // namespace hb
