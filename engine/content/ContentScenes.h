#pragma once
// Scenes from content files: content/scenes/<Name>.json, with the build index taken from
// the scene's position in content/scenes.json ({"scenes": ["MainMenu", ...]}).
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/scene/SceneManager.h"

namespace hb {

class ContentLibrary;

// Reads the build list; problems (a bad name, a duplicate) are added and the entry left out.
// The list may also mark scenes that catalogues name but that are not built yet
// ("notBuiltYet"); they are not loadable, and they are given in `notBuiltYet` when asked.
[[nodiscard]] std::vector<std::string> ReadSceneList(const std::string& contentDir, std::vector<ContentProblem>& problems,
                                                     std::vector<std::string>* notBuiltYet = nullptr);

inline constexpr const char* kSceneListFile = "scenes.json";
inline constexpr const char* kNotBuiltYetKey = "notBuiltYet";

class ContentSceneCatalogue final : public SceneCatalogue {
public:
    ContentSceneCatalogue(ContentLibrary& library, std::vector<std::string> sceneNames);

    [[nodiscard]] std::vector<std::string> SceneNames() const override { return m_Names; }
    [[nodiscard]] int BuildIndexOf(const std::string& name) const override;
    [[nodiscard]] std::unique_ptr<SceneSource> Open(const std::string& name) const override;

private:
    ContentLibrary& m_Library;
    std::vector<std::string> m_Names;
};

}  // namespace hb
