/*
 * Stores one lookup function in the engine's state; LocateWidget calls it, or answers nothing
 * while none is set, since calling an empty std::function would throw.
 */
#include "engine/input/WidgetLocator.h"

#include "engine/scene/EngineState.h"

namespace hb {
namespace {
struct LocatorSlot {
    WidgetLocator locate;
};
}  // namespace

void SetWidgetLocator(Engine& engine, WidgetLocator locator) { EngineState<LocatorSlot>(engine).locate = std::move(locator); }

std::optional<Rect> LocateWidget(Engine& engine, std::string_view name) {
    const WidgetLocator& locate = EngineState<LocatorSlot>(engine).locate;
    return locate ? locate(name) : std::nullopt;
}

}  // namespace hb
