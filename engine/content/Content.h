#pragma once
// The one entry point that gives an engine its content: the app and tests call
// InstallContent once, after which scenes load by name from content/scenes/.
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentPaths.h"

namespace hb {

// Adds the content library of `contentDir` to the engine and makes SceneManager find the
// scenes listed in its scenes.json. Problems with that list are logged; the listed scenes
// that are fine stay loadable. Installing the same folder again answers the same library.
ContentLibrary& InstallContent(Engine& engine, const std::string& contentDir = DefaultContentDirectory());

// The content library of the current engine; an invalid-operation error when none is installed.
[[nodiscard]] ContentLibrary& CurrentContent();

}  // namespace hb
