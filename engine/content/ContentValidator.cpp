#include "engine/content/ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/content/ContentDocument.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/ContentScenes.h"

namespace hb {

namespace fs = std::filesystem;

namespace {

// Whatever goes wrong while one file is checked or built is that file's problem: the
// validator reports it and goes on with the next file rather than stopping.
template <typename Step>
void Guarded(std::vector<ContentProblem>& found, const std::string& file, Step&& step) {
    try {
        step();
    } catch (const ContentError& e) {
        found.insert(found.end(), e.Problems().begin(), e.Problems().end());
    } catch (const std::exception& e) {
        found.push_back(ContentProblem{file, "", "", "", std::string("cannot be checked: ") + e.what()});
    }
}

// A catalogue that names a scene the build list does not know would send the player
// nowhere; a scene that is only planned says so in the list.
void CheckNamedScenes(const ContentIndex& index, const std::vector<std::string>& scenes,
                      const std::vector<std::string>& notBuiltYet, std::vector<ContentProblem>& found) {
    auto listed = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const SceneNameUse& use : index.SceneNameUses()) {
        if (listed(scenes, use.scene) || listed(notBuiltYet, use.scene)) continue;
        ContentProblem problem = use.at;
        problem.message = JoinText({"the scene '", use.scene, "' is not in ", kSceneListFile,
                                    " (list it under \"scenes\", or under \"", kNotBuiltYetKey,
                                    "\" while it is not built)"});
        found.push_back(std::move(problem));
    }
}

}  // namespace

ContentReport ValidateContentFolder(Engine& engine, const std::string& dir) {
    ContentReport report;
    std::vector<ContentProblem> found;
    std::vector<std::string> notBuiltYet;
    const std::vector<std::string> scenes = ReadSceneList(dir, found, &notBuiltYet);

    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::string file = fs::relative(it->path(), dir).generic_string();
        if (file != kSceneListFile) files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end());
    report.files = files.size() + 1;

    ContentIndex index(dir);
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string file = SceneFilePath(scenes[i]);
        if (!fs::is_regular_file(fs::path(dir) / file, ec))
            found.push_back(ContentProblem{kSceneListFile, "", "", IndexedName("scenes", i),
                                           JoinText({"the scene '", scenes[i], "' has no file '", file, "'"})});
        else
            Guarded(found, file, [&] { index.Require(file, DocumentKind::Scene); });
    }
    for (const auto& file : files) Guarded(found, file, [&] { index.Require(file); });

    // Build what checked clean: building finds what only real instances can tell (an asset
    // that refuses its values, a reference of a kind checking cannot see).
    {
        ContentLibrary library(engine, dir);
        std::set<std::string> failed;
        for (const auto& p : index.Problems()) failed.insert(p.file);
        for (const ContentDocument* doc : index.Documents()) {
            bool clean = !failed.count(doc->file);
            for (const auto& dependency : index.DependenciesOf(doc->file)) clean = clean && !failed.count(dependency);
            if (clean) Guarded(found, doc->file, [&] { library.TryBuild(index, *doc); });
        }
    }

    found.insert(found.end(), index.Problems().begin(), index.Problems().end());
    CheckNamedScenes(index, scenes, notBuiltYet, found);
    std::set<std::string> seen;
    for (auto& p : found)
        if (seen.insert(p.ToString()).second) report.problems.push_back(std::move(p));
    return report;
}

}  // namespace hb
