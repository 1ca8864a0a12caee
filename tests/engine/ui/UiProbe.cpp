/*
 * Registers the probe with its Component base and three handlers, so authored calls can name them.
 */
#include "tests/engine/ui/UiProbe.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

using test::UiProbe;

HB_REGISTER(UiProbe) {
    type.Base<Component>();
    type.Method("Hit", &UiProbe::Hit);
    type.Method("TakeFloat", &UiProbe::TakeFloat);
    type.Method("TakeInt", &UiProbe::TakeInt);
}

}  // namespace hb
