#pragma once
// Where a named widget is on the screen, for input scripts that click widgets by name. The
// UI sits above input, so it hands its lookup down when it is installed; without a UI no
// widget is ever found.
#include <functional>
#include <optional>
#include <string_view>

#include "engine/base/Math.h"

namespace hb {

class Engine;

// The screen rectangle of the shown widget called `name`, laid out as things stand now.
using WidgetLocator = std::function<std::optional<Rect>(std::string_view name)>;

void SetWidgetLocator(Engine& engine, WidgetLocator locator);
[[nodiscard]] std::optional<Rect> LocateWidget(Engine& engine, std::string_view name);

}  // namespace hb
