/*
 * Puts enabled primitive renderers in the current engine's list and places their mesh bounds in
 * the world.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/GraphicsLists.h"

namespace hb {

HB_REGISTER(MeshRenderer) {
    RegisterEnum<PrimitiveShape>({{"Box", PrimitiveShape::Box},
                                  {"Sphere", PrimitiveShape::Sphere},
                                  {"Cylinder", PrimitiveShape::Cylinder},
                                  {"Capsule", PrimitiveShape::Capsule},
                                  {"Plane", PrimitiveShape::Plane},
                                  {"Quad", PrimitiveShape::Quad}});
    type.Base<Renderer>();
    type.Field("mesh", &MeshRenderer::mesh);
}

// The result stays axis-aligned, so rotation can enlarge it: a unit box turned 45 degrees about y
// gets x and z extents of 0.5 * 0.707 + 0.5 * 0.707, about 0.707 instead of 0.5.
Bounds MeshRenderer::WorldBounds() const { return LocalBounds().Transformed(GetTransform().LocalToWorld()); }

void MeshRenderer::OnEnable() { m_Listed.Join(CurrentGraphicsLists().meshRenderers, *this); }
void MeshRenderer::OnDisable() { m_Listed.Leave(); }

}  // namespace hb
