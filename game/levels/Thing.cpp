#include "game/levels/Thing.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(ThingRuntimeSet) { type.Base<DataAsset>(); }

HB_REGISTER(StarsRuntimeSet) { type.Base<DataAsset>(); }

HB_REGISTER(Thing) {
    type.Base<Component>();
    // The set lives on the shared base; the field is authored on each kind.
    type.Field("RuntimeSet", static_cast<Ref<ThingRuntimeSet> Thing::*>(&Thing::RuntimeSet));
}

HB_REGISTER(Star) {
    type.Base<Component>();
    type.Field("RuntimeSet", static_cast<Ref<StarsRuntimeSet> Star::*>(&Star::RuntimeSet));
}

}  // namespace hb
