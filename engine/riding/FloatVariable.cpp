/*
 * Registers FloatVariable's value and setter by name, on top of its DataAsset base.
 */
#include "engine/riding/FloatVariable.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(FloatVariable) {
    type.Base<DataAsset>();
    type.Field("value", &FloatVariable::value);
    type.Method("SetValue", &FloatVariable::SetValue);
}

}  // namespace hb
