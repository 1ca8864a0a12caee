/*
 * Turns scene names into scenes in two stages: a source's Prepare reads and checks the scene file
 * through an index, and its Build hands that index and the checked document to the library. The
 * catalogue opens such sources for the names it was given, and a name's position there is its
 * build index. ReadSceneList draws names from the list file and collects problems instead of
 * throwing them. Prepare reports failure as false with a text and must have succeeded before
 * Build, which throws.
 */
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
        // A fresh index per call, kept as a member because Build passes it on together with the
        // document.
        m_Index = std::make_unique<ContentIndex>(m_Dir);
        // Checked documents over known ones: the share can dip when a document names new
        // files, and a bar must never run backwards.
        m_Index->onChecked = [&progress](size_t checked, size_t known) {
            // With 1 of 2 documents checked the share is 0.5; if six more then become known, 2 of
            // 8 gives 0.25 and the bar stays at 0.5.
            const float share = static_cast<float>(checked) / static_cast<float>(known);
            if (share > progress.load()) progress = share;
        };
        try {
            m_Document = m_Index->Require(SceneFilePath(m_Name), DocumentKind::Scene);
            m_Index->onChecked = nullptr;  // `progress` is the caller's and may not outlive this call
        } catch (const std::exception& e) {
            // Checking runs on a loading thread: nothing may escape it.
            m_Index->onChecked = nullptr;
            // With no document set, a later Build refuses with a ContentError.
            m_Document = nullptr;
            error = SceneFilePath(m_Name) + ": cannot be checked: " + e.what();
            return false;
        }
        // Problems recorded in the index refuse the scene even when its document was returned.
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
    // Initialised from m_Library, so it has to stay declared after it.
    std::string m_Dir = m_Library.Directory();  // copied here: Prepare may run on another thread
    std::unique_ptr<ContentIndex> m_Index;
    const ContentDocument* m_Document = nullptr;
};

}  // namespace

namespace {

// One list of scene names: each a plain name, none twice in `seen` (both lists together).
std::vector<std::string> ReadNames(const Json& list, const char* key, std::vector<std::string>& seen,
                                   std::vector<ContentProblem>& problems) {
    std::vector<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        // The field keeps the position in the file, while the result closes up over refused
        // entries: ["A", "", "B"] reports scenes[1] and returns A and B at 0 and 1.
        const std::string field = IndexedName(key, i);
        if (!entry.is_string() || !IsValidSceneName(entry.get<std::string>())) {
            problems.push_back(ContentProblem{kSceneListFile, "", "", field,
                                              "a scene name is a non-empty string without path separators or '..'"});
            continue;
        }
        const std::string name = entry.get<std::string>();
        // `seen` spans both lists and "scenes" is read first, so a name in both stays buildable
        // and its "notBuiltYet" entry is the one reported.
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            problems.push_back(ContentProblem{kSceneListFile, "", "", field, "the scene '" + name + "' is listed twice"});
            continue;
        }
        seen.push_back(name);
        names.push_back(name);
    }
    return names;
}

}  // namespace

std::vector<std::string> ReadSceneList(const std::string& contentDir, std::vector<ContentProblem>& problems,
                                       std::vector<std::string>* notBuiltYet) {
    Json json;
    std::string error;
    if (!ReadJsonFile(contentDir + "/" + kSceneListFile, json, error)) {
        problems.push_back(ContentProblem{kSceneListFile, "", "", "", error});
        return {};
    }
    // Asks contains first, because operator[] on a mutable object would insert the missing key and
    // upset the size check below.
    const Json* list = json.is_object() && json.contains("scenes") ? &json["scenes"] : nullptr;
    const Json* later = json.is_object() && json.contains(kNotBuiltYetKey) ? &json[kNotBuiltYetKey] : nullptr;
    // The size check refuses unknown keys: "scenes" beside a misspelt second key has size 2 where
    // 1 is expected.
    if (!list || !list->is_array() || (later && !later->is_array()) || json.size() != (later ? 2u : 1u)) {
        problems.push_back(ContentProblem{kSceneListFile, "", "", "",
                                          "expected {\"scenes\": [\"SceneName\", ...]} with an optional "
                                          "\"notBuiltYet\": [\"SceneName\", ...]"});
        return {};
    }
    std::vector<std::string> seen;
    std::vector<std::string> names = ReadNames(*list, "scenes", seen, problems);
    std::vector<std::string> marked = later ? ReadNames(*later, kNotBuiltYetKey, seen, problems) : std::vector<std::string>{};
    // The early returns above leave the caller's vector as it was.
    if (notBuiltYet) *notBuiltYet = std::move(marked);
    return names;
}

ContentSceneCatalogue::ContentSceneCatalogue(ContentLibrary& library, std::vector<std::string> sceneNames)
    : m_Library(library), m_Names(std::move(sceneNames)) {}

int ContentSceneCatalogue::BuildIndexOf(const std::string& name) const {
    auto it = std::find(m_Names.begin(), m_Names.end(), name);
    return it == m_Names.end() ? -1 : static_cast<int>(it - m_Names.begin());
}

std::unique_ptr<SceneSource> ContentSceneCatalogue::Open(const std::string& name) const {
    // An unlisted name gives null here; a listed one gives a source that reads its file in
    // Prepare.
    if (BuildIndexOf(name) < 0) return nullptr;
    return std::make_unique<ContentSceneSource>(m_Library, name);
}

}  // namespace hb
