/*
 * Registers the shadow's authored fields with the content system and keeps the component in the
 * current graphics lists' blobShadows from OnEnable to OnDisable.
 */
#include "engine/graphics/BlobShadow.h"

#include "engine/content/TypeRegistry.h"
#include "engine/graphics/GraphicsLists.h"

namespace hb {

HB_REGISTER(BlobShadow) {
    type.Base<Component>();
    type.Field("radius", &BlobShadow::radius);
    type.Field("opacity", &BlobShadow::opacity);
    type.Field("lift", &BlobShadow::lift);
}

void BlobShadow::OnEnable() { m_Listed.Join(CurrentGraphicsLists().blobShadows, *this); }
void BlobShadow::OnDisable() { m_Listed.Leave(); }

}  // namespace hb
