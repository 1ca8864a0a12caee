// Engine types that content may name without being components: scene objects, whose own
// operations wired events may call ({"target": {"ref": "Panel"}, "method": "SetActive"}).
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(SceneObject) { type.Method("SetActive", &SceneObject::SetActive); }

}  // namespace hb
