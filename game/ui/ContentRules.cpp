/*
 * Checks the game's JSON content for two things: wired scene loads that name an unknown scene, and
 * stable prices that differ from the player catalogue. CheckGameContent gathers the known scene
 * names and the files, then runs one Checker over the files in sorted order. CheckScene walks an
 * object tree, checks the loads as it goes and holds the prices back until the tree is done.
 * Problems pile up in the Checker and are moved out at the end.
 */
#include "game/ui/ContentRules.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/content/ContentDocument.h"
#include "engine/content/ContentScenes.h"

namespace hb {

namespace {

namespace fs = std::filesystem;

// Where a checked value sits, for the problem it may become.
struct Place {
    std::string file;
    std::string object;
    std::string component;
};

class Checker {
public:
    Checker(const std::string& dir, std::set<std::string> scenes) : m_Dir(dir), m_Scenes(std::move(scenes)) {}

    void CheckScene(const Json& scene, const std::string& file) {
        std::string catalogue;
        std::vector<std::pair<std::string, const Json*>> stables;
        // A std::function, so that the lambda can call itself by name for the children.
        std::function<void(const Json&, const std::string&)> visit = [&](const Json& object, const std::string& parent) {
            if (!object.is_object()) return;
            const std::string name = object.value("name", "");
            // A child "Play" under the root "Menu" gets the path "Menu/Play"; a nameless child
            // there gets "Menu/".
            const std::string path = parent.empty() ? name : parent + "/" + name;
            if (object.contains("components") && object["components"].is_array())
                for (const Json& entry : object["components"]) {
                    if (!entry.is_object() || !entry.contains("fields") || !entry["fields"].is_object()) continue;
                    const std::string type = entry.value("type", "");
                    const Json& fields = entry["fields"];
                    CheckLoads(fields, "", Place{file, path, type});
                    // A later GameManager with a playerList replaces the catalogue found earlier
                    // in the same scene.
                    if (type == "GameManager" && fields.contains("playerList") && fields["playerList"].is_object())
                        catalogue = fields["playerList"].value("asset", "");
                    if (type == "ObjectSelector" && fields.contains("Object")) stables.emplace_back(path, &fields["Object"]);
                }
            if (object.contains("children") && object["children"].is_array())
                for (const Json& child : object["children"]) visit(child, path);
        };
        if (scene.contains("object")) visit(scene["object"], "");
        if (scene.contains("objects") && scene["objects"].is_array())
            for (const Json& root : scene["objects"]) visit(root, "");
        // The prices wait until here because the GameManager may stand after the selectors in the
        // tree.
        if (!catalogue.empty())
            for (const auto& [path, horses] : stables) CheckStablePrices(*horses, catalogue, Place{file, path, "ObjectSelector"});
    }

    // Leaves the checker's list spent, so call it after the last CheckScene.
    std::vector<ContentProblem> TakeProblems() { return std::move(m_Problems); }

private:
    // Wired calls anywhere in a component's fields: LoadingMenu.Load takes a scene name.
    void CheckLoads(const Json& value, const std::string& shown, const Place& place) {
        // The shown path grows with the descent: the third entry of "calls" under "onClick" reads
        // onClick.calls[2], and an unknown scene there is reported at onClick.calls[2].argument.
        if (value.is_array()) {
            for (size_t i = 0; i < value.size(); ++i) CheckLoads(value[i], shown + "[" + std::to_string(i) + "]", place);
            return;
        }
        if (!value.is_object()) return;
        if (value.value("method", "") == "Load" && value.contains("argument") && value["argument"].is_string() &&
            value.contains("target") && value["target"].is_object() && value["target"].value("component", "") == "LoadingMenu") {
            const std::string scene = value["argument"].get<std::string>();
            if (!m_Scenes.count(scene))
                Add(place, shown + ".argument",
                    "the scene '" + scene + "' is not in scenes.json (under \"scenes\" or \"notBuiltYet\")");
        }
        // The descent goes on even through a matched call, so calls nested in it are found too.
        for (auto it = value.begin(); it != value.end(); ++it)
            CheckLoads(it.value(), shown.empty() ? it.key() : shown + "." + it.key(), place);
    }

    void CheckStablePrices(const Json& horses, const std::string& catalogue, const Place& place) {
        Json players;
        std::string error;
        if (!horses.is_array() || !ReadJsonFile(m_Dir + "/" + catalogue, players, error)) return;  // the engine reports it
        const Json* list = players.contains("fields") && players["fields"].contains("players") ? &players["fields"]["players"] : nullptr;
        if (!list || !list->is_array()) return;
        // Entries pair by index up to the end of the shorter list; surplus entries on either side
        // are not compared.
        for (size_t i = 0; i < horses.size() && i < list->size(); ++i) {
            // A missing price or cost counts as 0, so leaving out both agrees, while a price of
            // 500 against no cost is reported.
            const int64_t price = horses[i].value("ObjectUnlockPrice", int64_t{0});
            const int64_t cost = (*list)[i].value("cost", int64_t{0});
            if (price != cost)
                Add(place, "Object[" + std::to_string(i) + "].ObjectUnlockPrice",
                    "the stable asks " + std::to_string(price) + " coins for '" + (*list)[i].value("id", "") + "' but " +
                        catalogue + " asks " + std::to_string(cost));
        }
    }

    void Add(const Place& place, const std::string& field, std::string message) {
        m_Problems.push_back(ContentProblem{place.file, place.object, place.component, field, std::move(message)});
    }

    std::string m_Dir;
    std::set<std::string> m_Scenes;
    std::vector<ContentProblem> m_Problems;
};

}  // namespace

std::vector<ContentProblem> CheckGameContent(const std::string& dir) {
    std::vector<ContentProblem> ignored;  // the engine's checks report the build list's own problems
    std::vector<std::string> notBuiltYet;
    std::vector<std::string> built = ReadSceneList(dir, ignored, &notBuiltYet);
    std::set<std::string> scenes(built.begin(), built.end());
    // Scenes listed as not built yet count as known, so a button may already point at one.
    scenes.insert(notBuiltYet.begin(), notBuiltYet.end());

    std::vector<std::string> files;
    std::error_code ec;
    // With the error code, a failure to open or advance ends the walk without an exception; files
    // found until then are still checked.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(fs::relative(it->path(), dir).generic_string());
    // Directory order is unspecified; sorting makes the order of the problems repeatable.
    std::sort(files.begin(), files.end());

    Checker checker(dir, std::move(scenes));
    for (const std::string& file : files) {
        if (file == kSceneListFile) continue;
        Json json;
        std::string error;
        if (!ReadJsonFile(dir + "/" + file, json, error) || !json.is_object()) continue;  // the engine reports it
        checker.CheckScene(json, file);
    }
    return checker.TakeProblems();
}

}  // namespace hb
