/*
 * Gives an engine its content library and a scene catalogue built on it, and finds that library
 * again through the current engine; the library is kept as an engine system, so no installation
 * state is held here.
 */
#include "engine/content/Content.h"

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/content/ContentScenes.h"

namespace hb {

ContentLibrary& InstallContent(Engine& engine, const std::string& contentDir) {
    if (ContentLibrary* existing = engine.GetSystem<ContentLibrary>()) {
        // The comparison is of text, so a different spelling of the installed folder reaches the
        // throw below.
        if (existing->Directory() == contentDir) return *existing;
        throw InvalidOperationError("Content from '" + existing->Directory() + "' is already installed");
    }
    ContentLibrary& library = engine.AddSystem(std::make_unique<ContentLibrary>(engine, contentDir));
    std::vector<ContentProblem> problems;
    std::vector<std::string> names = ReadSceneList(contentDir, problems);
    for (const auto& p : problems) Log::Error("[CONTENT] {}", p.ToString());
    engine.Scenes().SetCatalogue(std::make_unique<ContentSceneCatalogue>(library, std::move(names)));
    return library;
}

ContentLibrary& CurrentContent() {
    Engine* engine = Engine::CurrentOrNull();
    ContentLibrary* library = engine ? engine->GetSystem<ContentLibrary>() : nullptr;
    if (!library) throw InvalidOperationError("No content is installed in this engine");
    return *library;
}

}  // namespace hb
