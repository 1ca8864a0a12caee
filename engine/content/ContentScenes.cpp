#include "engine/content/ContentScenes.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/ContentDocument.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentPaths.h"

namespace hb {
namespace {

// Prepare reads and checks on the loading thread; Build makes the objects on the main one.
class ContentSceneSource final : public SceneSource {
public:
    ContentSceneSource(ContentLibrary& library, std::string name) : m_Library(library), m_Name(std::move(name)) {}

    bool Prepare(std::atomic<float>& progress, std::string& error) override {
        progress = 0.0f;
        if (!IsValidSceneName(m_Name)) {
            error = "a scene name may not be empty or contain path separators or '..'";
            return false;
        }
        m_Index = std::make_unique<ContentIndex>(m_Dir);
        m_Document = m_Index->Require(SceneFilePath(m_Name), DocumentKind::Scene);
        if (!m_Document || !m_Index->Ok()) {
            error = FormatProblems(m_Index->Problems());
            return false;
        }
        progress = 1.0f;
        return true;
    }

    void Build(Scene& scene) override {
        if (!m_Document) throw ContentError({ContentProblem{SceneFilePath(m_Name), "", "", "", "the scene was not prepared"}});
        m_Library.BuildScene(*m_Index, *m_Document, scene);
    }

private:
    ContentLibrary& m_Library;
    std::string m_Name;
    std::string m_Dir = m_Library.Directory();  // copied here: Prepare may run on another thread
    std::unique_ptr<ContentIndex> m_Index;
    const ContentDocument* m_Document = nullptr;
};

}  // namespace

std::vector<std::string> ReadSceneList(const std::string& contentDir, std::vector<ContentProblem>& problems) {
    std::vector<std::string> names;
    Json json;
    std::string error;
    if (!ReadJsonFile(contentDir + "/" + kSceneListFile, json, error)) {
        problems.push_back(ContentProblem{kSceneListFile, "", "", "", error});
        return names;
    }
    const Json* list = json.is_object() && json.contains("scenes") ? &json["scenes"] : nullptr;
    if (!list || !list->is_array() || json.size() != 1) {
        problems.push_back(ContentProblem{kSceneListFile, "", "", "", "expected {\"scenes\": [\"SceneName\", ...]}"});
        return names;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string field = IndexedName("scenes", i);
        if (!entry.is_string() || !IsValidSceneName(entry.get<std::string>())) {
            problems.push_back(ContentProblem{kSceneListFile, "", "", field,
                                              "a scene name is a non-empty string without path separators or '..'"});
            continue;
        }
        const std::string name = entry.get<std::string>();
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            problems.push_back(ContentProblem{kSceneListFile, "", "", field, "the scene '" + name + "' is listed twice"});
            continue;
        }
        names.push_back(name);
    }
    return names;
}

ContentSceneCatalogue::ContentSceneCatalogue(ContentLibrary& library, std::vector<std::string> sceneNames)
    : m_Library(library), m_Names(std::move(sceneNames)) {}

int ContentSceneCatalogue::BuildIndexOf(const std::string& name) const {
    auto it = std::find(m_Names.begin(), m_Names.end(), name);
    return it == m_Names.end() ? -1 : static_cast<int>(it - m_Names.begin());
}

std::unique_ptr<SceneSource> ContentSceneCatalogue::Open(const std::string& name) const {
    if (BuildIndexOf(name) < 0) return nullptr;
    return std::make_unique<ContentSceneSource>(m_Library, name);
}

}  // namespace hb
