#include "engine/content/ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/content/ContentDocument.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/ContentScenes.h"

namespace hb {

namespace fs = std::filesystem;

ContentReport ValidateContentFolder(Engine& engine, const std::string& dir) {
    ContentReport report;
    std::vector<ContentProblem> found;
    const std::vector<std::string> scenes = ReadSceneList(dir, found);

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
            index.Require(file, DocumentKind::Scene);
    }
    for (const auto& file : files) index.Require(file);

    // Build what checked clean: building finds what only real instances can tell (an asset
    // that refuses its values, a reference of a kind checking cannot see).
    {
        ContentLibrary library(engine, dir);
        std::set<std::string> failed;
        for (const auto& p : index.Problems()) failed.insert(p.file);
        for (const ContentDocument* doc : index.Documents()) {
            bool clean = !failed.count(doc->file);
            for (const auto& dependency : index.DependenciesOf(doc->file)) clean = clean && !failed.count(dependency);
            if (clean) library.TryBuild(index, *doc);
        }
    }

    found.insert(found.end(), index.Problems().begin(), index.Problems().end());
    std::set<std::string> seen;
    for (auto& p : found)
        if (seen.insert(p.ToString()).second) report.problems.push_back(std::move(p));
    return report;
}

}  // namespace hb
