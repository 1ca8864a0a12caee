/*
 * Copies in list order while its object is being created, passing over unset entries.
 */
#include "game/ui/TemplateCopies.h"

#include "engine/content/Copy.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(TemplateCopies) {
    type.Base<Component>();
    type.Field("templates", &TemplateCopies::templates);
}

void TemplateCopies::OnCreate() {
    for (const Ref<SceneObject>& original : templates)
        if (SceneObject* o = original.Get()) CopyOf(*o, &Owner());
}

}  // namespace hb
