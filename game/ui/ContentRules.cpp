#include "game/ui/ContentRules.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/content/ContentDocument.h"
#include "engine/content/ContentScenes.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

namespace {

namespace fs = std::filesystem;

// Where a checked value sits, for the problem it may become.
struct Place {
    std::string file;
    std::string object;
    std::string component;
};

// Fields that hold a price or a cost, by component or asset type. Each must be 0 or more.
const std::map<std::string, std::vector<std::string>>& PriceFields() {
    static const std::map<std::string, std::vector<std::string>> fields{
        {"PlayerList", {"players[].cost"}},
        {"ObjectSelector", {"Object[].ObjectUnlockPrice"}},
        {"DecorateObject", {"ObjectsArray[].Price"}},
        {"WornDecorations", {"items.Price"}},
        {"BuyButton", {"PriceToUnlock"}},
        {"GemPackButton", {"coinPrice", "gems"}},
    };
    return fields;
}

// Fields that name a scene, with the value the class gives them when left out.
struct SceneField {
    std::string path;
    std::string fallback;
};
const std::map<std::string, std::vector<SceneField>>& SceneFields() {
    static const std::map<std::string, std::vector<SceneField>> fields{
        {"LevelList", {{"levels[].sceneName", ""}}},
        {"PlayerList", {{"players[].sceneName", ""}}},
        {"ShowModeSectionMenu", {{"OpenWorldSceneName", "OpenWorld"}, {"HorseRacingSceneName", "HorseRace"}}},
        {"SceneLoader", {{"sceneToLoadName", "LevelSelect"}}},
    };
    return fields;
}

// Visits the values at a field path ("levels[].sceneName": every element's sceneName),
// with the concrete path of each ("levels[2].sceneName").
template <typename Visit>
void Walk(const Json& value, const std::string& path, const std::string& shown, const Visit& visit) {
    const size_t dot = path.find('.');
    const std::string head = path.substr(0, dot);
    const std::string rest = dot == std::string::npos ? "" : path.substr(dot + 1);
    const bool list = head.size() > 2 && head.compare(head.size() - 2, 2, "[]") == 0;
    const std::string key = list ? head.substr(0, head.size() - 2) : head;
    const std::string prefix = shown.empty() ? key : shown + "." + key;
    if (!value.is_object() || !value.contains(key)) {
        if (rest.empty() && !list) visit(nullptr, prefix);
        return;
    }
    const Json& next = value[key];
    if (!list) {
        if (rest.empty()) visit(&next, prefix);
        else Walk(next, rest, prefix, visit);
        return;
    }
    if (!next.is_array()) return;
    for (size_t i = 0; i < next.size(); ++i) {
        const std::string at = prefix + "[" + std::to_string(i) + "]";
        if (rest.empty()) visit(&next[i], at);
        else Walk(next[i], rest, at, visit);
    }
}

class Checker {
public:
    Checker(std::set<std::string> built, std::set<std::string> planned)
        : m_Built(std::move(built)), m_Planned(std::move(planned)) {}

    void CheckEntry(const std::string& type, const Json& fields, const Place& place) {
        if (auto it = PriceFields().find(type); it != PriceFields().end())
            for (const auto& path : it->second)
                Walk(fields, path, "", [&](const Json* v, const std::string& at) {
                    if (v && v->is_number_integer() && v->get<int64_t>() < 0)
                        Add(place, at, "a price or cost may not be negative (" + std::to_string(v->get<int64_t>()) + ")");
                });
        if (auto it = SceneFields().find(type); it != SceneFields().end())
            for (const auto& field : it->second)
                Walk(fields, field.path, "", [&](const Json* v, const std::string& at) {
                    if (!v && !field.fallback.empty()) CheckScene(field.fallback, place, at);
                    else if (v && v->is_string()) CheckScene(v->get<std::string>(), place, at);
                });
    }

    // Wired calls anywhere in a component's fields: LoadingMenu.Load names a scene.
    void CheckCalls(const Json& value, const std::string& shown, const Place& place) {
        if (value.is_array()) {
            for (size_t i = 0; i < value.size(); ++i)
                CheckCalls(value[i], shown + "[" + std::to_string(i) + "]", place);
            return;
        }
        if (!value.is_object()) return;
        if (value.contains("target") && value.contains("method") && value["method"] == "Load" &&
            value.contains("argument") && value["argument"].is_string()) {
            const Json& target = value["target"];
            const std::string component = target.is_object() && target.contains("component") && target["component"].is_string()
                                              ? target["component"].get<std::string>()
                                              : "";
            if (component == "LoadingMenu") CheckScene(value["argument"].get<std::string>(), place, shown + ".argument");
        }
        for (auto it = value.begin(); it != value.end(); ++it)
            CheckCalls(it.value(), shown.empty() ? it.key() : shown + "." + it.key(), place);
    }

    void CheckScene(const std::string& scene, const Place& place, const std::string& field) {
        if (m_Built.count(scene) || m_Planned.count(scene)) return;
        Add(place, field, "the scene '" + scene + "' is neither in scenes.json nor planned in a PlannedScenes asset");
    }

    void Add(const Place& place, const std::string& field, std::string message) {
        m_Problems.push_back(ContentProblem{place.file, place.object, place.component, field, std::move(message)});
    }

    std::vector<ContentProblem> TakeProblems() { return std::move(m_Problems); }

private:
    std::set<std::string> m_Built;
    std::set<std::string> m_Planned;
    std::vector<ContentProblem> m_Problems;
};

void CheckObject(Checker& checker, const Json& object, const std::string& file, const std::string& parentPath) {
    if (!object.is_object()) return;
    const std::string name = object.contains("name") && object["name"].is_string() ? object["name"].get<std::string>() : "";
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (object.contains("components") && object["components"].is_array())
        for (const Json& entry : object["components"]) {
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) continue;
            const std::string type = entry["type"].get<std::string>();
            const Json fields = entry.contains("fields") ? entry["fields"] : Json::object();
            const Place place{file, path, type};
            checker.CheckEntry(type, fields, place);
            checker.CheckCalls(fields, "", place);
        }
    if (object.contains("children") && object["children"].is_array())
        for (const Json& child : object["children"]) CheckObject(checker, child, file, path);
}

// Every scene whose GameManager sells horses: the stable's prices are the catalogue's.
void CheckStablePrices(Checker& checker, const Json& scene, const std::string& file, const std::string& dir) {
    std::string catalogue;
    std::vector<std::pair<std::string, const Json*>> selectors;
    std::function<void(const Json&, const std::string&)> find = [&](const Json& object, const std::string& parent) {
        if (!object.is_object()) return;
        const std::string path = parent.empty() ? object.value("name", "") : parent + "/" + object.value("name", "");
        if (object.contains("components") && object["components"].is_array())
            for (const Json& entry : object["components"]) {
                if (!entry.is_object() || !entry.contains("fields")) continue;
                const std::string type = entry.value("type", "");
                const Json& fields = entry["fields"];
                if (type == "GameManager" && fields.contains("playerList") && fields["playerList"].is_object())
                    catalogue = fields["playerList"].value("asset", "");
                if (type == "ObjectSelector" && fields.contains("Object")) selectors.emplace_back(path, &fields["Object"]);
            }
        if (object.contains("children") && object["children"].is_array())
            for (const Json& child : object["children"]) find(child, path);
    };
    if (scene.contains("objects") && scene["objects"].is_array())
        for (const Json& root : scene["objects"]) find(root, "");
    if (catalogue.empty() || selectors.empty()) return;
    Json players;
    std::string error;
    if (!ReadJsonFile(dir + "/" + catalogue, players, error)) return;  // the engine's checks report it
    const Json* list = players.contains("fields") && players["fields"].contains("players") ? &players["fields"]["players"] : nullptr;
    if (!list || !list->is_array()) return;
    for (const auto& [path, horses] : selectors) {
        if (!horses->is_array()) continue;
        for (size_t i = 0; i < horses->size() && i < list->size(); ++i) {
            const Json& horse = (*horses)[i];
            const Json& item = (*list)[i];
            const int64_t price = horse.value("ObjectUnlockPrice", int64_t{0});
            const int64_t cost = item.value("cost", int64_t{0});
            if (price != cost)
                checker.Add(Place{file, path, "ObjectSelector"}, "Object[" + std::to_string(i) + "].ObjectUnlockPrice",
                            "the stable asks " + std::to_string(price) + " coins for '" + item.value("id", "") +
                                "' but " + catalogue + " asks " + std::to_string(cost));
        }
    }
}

}  // namespace

std::vector<ContentProblem> CheckGameContent(const std::string& dir) {
    std::vector<ContentProblem> ignored;  // the engine's checks report the build list's own problems
    const std::vector<std::string> sceneList = ReadSceneList(dir, ignored);
    std::vector<std::pair<std::string, Json>> documents;
    std::set<std::string> planned;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        const std::string file = fs::relative(it->path(), dir).generic_string();
        if (file == kSceneListFile) continue;
        Json json;
        std::string error;
        if (!ReadJsonFile(it->path().string(), json, error)) continue;  // the engine's checks report it
        if (json.is_object() && json.value("type", "") == "PlannedScenes" && json.contains("fields") &&
            json["fields"].contains("scenes") && json["fields"]["scenes"].is_array())
            for (const Json& name : json["fields"]["scenes"])
                if (name.is_string()) planned.insert(name.get<std::string>());
        documents.emplace_back(file, std::move(json));
    }
    std::sort(documents.begin(), documents.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    Checker checker(std::set<std::string>(sceneList.begin(), sceneList.end()), planned);
    for (const auto& [file, json] : documents) {
        if (!json.is_object()) continue;
        if (json.contains("type") && json["type"].is_string()) {
            const Json fields = json.contains("fields") ? json["fields"] : Json::object();
            checker.CheckEntry(json["type"].get<std::string>(), fields, Place{file, "", ""});
        }
        if (json.contains("object")) CheckObject(checker, json["object"], file, "");
        if (json.contains("objects") && json["objects"].is_array()) {
            for (const Json& root : json["objects"]) CheckObject(checker, root, file, "");
            CheckStablePrices(checker, json, file, dir);
        }
    }
    return checker.TakeProblems();
}

}  // namespace hb
