/*
 * Walks the game's pages breadth first from the main menu and reports pages with no way back and
 * catalogued scenes that no chain of presses reached. A page is known by its scene and the
 * controls that can be pressed on it. There is no stepping back in a live game: each probe boots a
 * new one on a copy of a prepared save and plays the whole press list from the start. The probes
 * fill a map of pages and a map of edges, and the verdicts are worked out from those two once the
 * walk is over.
 */
#include "bench/autoplay/ClickGraph.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

#include "bench/autoplay/AutoplayRun.h"
#include "bench/autoplay/HeadlessGame.h"
#include "engine/base/SceneObject.h"
#include "engine/services/Application.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameManager.h"
#include "game/data/LevelList.h"

namespace hb::autoplay {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* k_Start = "MainMenu";
// This and the wheel prefix stand in press lists beside plain control paths, and Probe tells the
// three kinds apart by them.
constexpr const char* k_BackKey = "<back key>";
constexpr const char* k_Wheel = "<wheel over> ";  // then the scroll view's path
// At a delta of 1/60 this is 2.5 s of game time. A page read too early would show other controls
// and so count as another page.
constexpr long k_SettleFrames = 150;  // after boot and after each press: adverts load, pages slide

// The object's name with "#k" for the k-th later sibling of the same name (cards of a row).
std::string NameOf(const SceneObject& object) {
    // Three siblings called Card become Card, Card#1 and Card#2. A root has no parent to count
    // under and keeps its bare name.
    const SceneObject* parent = object.Parent();
    if (!parent) return object.name;
    int same = 0;
    for (const auto& sibling : parent->Children()) {
        if (sibling.get() == &object) break;
        if (sibling->name == object.name) ++same;
    }
    return same == 0 ? object.name : object.name + "#" + std::to_string(same);
}

// Paths serve as identities across separate boots, where pointers would mean nothing. They hold as
// long as names and sibling order come out the same each time.
std::string PathOf(const SceneObject& object) {
    std::string path = NameOf(object);
    for (const SceneObject* p = object.Parent(); p; p = p->Parent()) path = NameOf(*p) + "/" + path;
    return path;
}

// The scroll view a control sits in, or null.
const SceneObject* ScrollerOf(const SceneObject& control) {
    for (const SceneObject* p = control.Parent(); p; p = p->Parent())
        if (p->GetComponent<ScrollView>()) return p;
    return nullptr;
}

// Probe fills in what it saw. The two depths are set by the walk, which alone knows the page the
// press came from.
struct Page {
    std::string scene;
    std::vector<std::string> controls;  // sorted object paths
    std::vector<std::string> scrollers;  // the scroll views around them
    // Can be longer than `presses`: a wheel press adds two events, the pointer move and the turn.
    std::vector<Json> script;           // the presses that reach it, as a replayable script
    std::vector<std::string> presses;
    int depth = 0;
    int sceneDepth = 0;  // presses since the walk entered this page's scene (menus: 0)
    bool quit = false;
};

// Two visits with the same scene and the same controls are one page, whatever else differs between
// them. The controls must be sorted first, or the order they were listed in would split a page in
// two.
std::string Key(const Page& page) {
    std::string key = page.scene + "|";
    for (const auto& c : page.controls) key += c + ";";
    return key;
}

// Pages in these scenes have a scene depth of 0, so maxDepth and the probe budget bound the walk
// there, not sceneDepth.
bool IsMenu(const std::string& scene) { return scene == "MainMenu" || scene == "LevelSelect"; }

std::string MakeScratch() {
    std::string pattern = (fs::temp_directory_path() / "hoofbeat-clickgraph-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so `pattern` holds the real folder
    // afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    return pattern;
}

// Boots the start and plays `presses`; the page it ends on, or nothing when a press found
// no such control (the page came out otherwise than before).
std::optional<Page> Probe(const std::vector<std::string>& presses, float delta, const std::string& dataDir) {
    // The start scene and seed 1 must agree with the replay command printed by WalkClickGraph, or
    // the saved script would play against another game.
    HeadlessGame game(k_Start, 1, dataDir);
    Page page;
    auto settle = [&] {
        for (long i = 0; i < k_SettleFrames && !Application::QuitRequested(); ++i) game.Step(delta);
        (void)game.TakeErrors();
    };
    settle();
    for (const std::string& press : presses) {
        // Events are stamped with the frame about to run, so the collected script can be replayed
        // with the same timing.
        const long frame = game.Frames() + 1;
        Json e{{"frame", frame}};
        if (press == k_BackKey) {
            e["key"] = "Escape";
        } else if (press.starts_with(k_Wheel)) {
            const std::string path = press.substr(std::string_view(k_Wheel).size());
            std::optional<Vector2> at;
            for (ScrollView* view : game.GetEngine().FindComponents<ScrollView>())
                if (PathOf(view->Owner()) == path)
                    if (auto r = game.Ui().FindWidgetRect(view->Owner().name)) at = r->Center();
            if (!at) return std::nullopt;
            Json move{{"frame", frame}, {"mouseMove", Json::array({std::round(at->x), std::round(at->y)})}};
            page.script.push_back(move);
            // The move goes in ahead of the wheel, in the same frame, so that the pointer is over
            // the view when the wheel turns.
            game.Press({move});
            e["wheel"] = -3;
        } else {
            const auto shown = game.Ui().ShownControls();
            auto it = std::find_if(shown.begin(), shown.end(), [&](const UiSystem::ShownControl& c) {
                // The same test as when controls are collected below, so a path taken from a page
                // is found again if that page comes up the same.
                return c.interactable && c.control.Get() && PathOf(c.control->Owner()) == press;
            });
            if (it == shown.end()) return std::nullopt;
            const Vector2 at = it->screen.Center();
            e["mouseClick"] = Json::array({std::round(at.x), std::round(at.y)});
        }
        page.script.push_back(e);
        game.Press({e});
        settle();
        // Nothing can be pressed once the game has asked to end, so the remaining presses are
        // dropped.
        if (Application::QuitRequested()) {
            page.quit = true;
            break;
        }
    }
    page.scene = game.GetEngine().Scenes().ActiveSceneName();
    for (const auto& c : game.Ui().ShownControls()) {
        if (!c.control.Get() || !c.interactable) continue;
        page.controls.push_back(PathOf(c.control->Owner()));
        if (const SceneObject* scroller = ScrollerOf(c.control->Owner())) page.scrollers.push_back(PathOf(*scroller));
    }
    std::sort(page.scrollers.begin(), page.scrollers.end());
    // unique removes neighbours only, hence the sort before it. A view around five controls was
    // added five times and is kept once.
    page.scrollers.erase(std::unique(page.scrollers.begin(), page.scrollers.end()), page.scrollers.end());
    std::sort(page.controls.begin(), page.controls.end());
    page.controls.erase(std::unique(page.controls.begin(), page.controls.end()), page.controls.end());
    page.presses = presses;
    return page;
}

// A save in which every level of the catalogue is won with three stars, so that the walk
// meets every level card open: reaching a level is a matter of clicks, not of play.
void WriteFinishedSave(const std::string& dataDir, float delta) {
    HeadlessGame game(k_Start, 1, dataDir);
    // One step before the manager is looked up, and one more after the levels are completed. The
    // game is gone by the time the caller copies the folder.
    game.Step(delta);
    GameManager* manager = GameManager::instance();
    if (!manager || !manager->levelList.Get()) throw std::runtime_error("the menu has no game manager with levels");
    for (const LevelItem& level : manager->levelList->levels) manager->CompleteLevel(level.id, 3);
    game.Step(delta);
}

}  // namespace

bool WalkClickGraph(const ClickGraphOptions& o) {
    const std::string scratch = MakeScratch();
    const std::string finished = scratch + "/finished";
    fs::create_directories(finished);
    WriteFinishedSave(finished, o.delta);
    int probes = 0;
    auto probe = [&](const std::vector<std::string>& presses) {
        ++probes;
        const std::string dataDir = scratch + "/" + std::to_string(probes);
        // A fresh copy for each probe, so nothing one game saves can change what the next one
        // meets. The folders are numbered from 1 by the probe count.
        fs::copy(finished, dataDir, fs::copy_options::recursive);
        auto page = Probe(presses, o.delta, dataDir);
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
        return page;
    };

    std::map<std::string, Page> pages;               // by key
    std::map<std::string, std::set<std::string>> edges;  // key -> keys one press away
    std::map<std::string, bool> expanded;
    std::deque<std::string> queue;
    auto start = probe({});
    if (!start) return false;
    const std::string startKey = Key(*start);
    pages[startKey] = *start;
    queue.push_back(startKey);

    // First in, first out: a page is first met by one of the shortest press lists the walk tries,
    // and that list is the one kept for its replay script.
    while (!queue.empty() && probes < o.maxProbes) {
        const std::string key = queue.front();
        queue.pop_front();
        const Page page = pages[key];
        // Pages passed over here are never marked as expanded, so the search for a way back leaves
        // them unjudged.
        if (page.quit || page.depth >= o.maxDepth || page.sceneDepth >= o.sceneDepth) continue;
        expanded[key] = true;
        std::vector<std::string> presses = page.controls;
        presses.push_back(k_BackKey);
        for (const std::string& scroller : page.scrollers) presses.push_back(k_Wheel + scroller);
        for (const std::string& press : presses) {
            if (probes >= o.maxProbes) break;
            std::vector<std::string> path = page.presses;
            path.push_back(press);
            auto next = probe(path);
            // The replay did not find its control this time, so there is no page to record and no
            // edge.
            if (!next) continue;
            next->depth = page.depth + 1;
            // From a menu into a level gives 1, a further press inside that level 2, and going on
            // to another scene that is no menu 1 again.
            next->sceneDepth = IsMenu(next->scene) ? 0 : (next->scene == page.scene ? page.sceneDepth + 1 : 1);
            const std::string nextKey = Key(*next);
            // Recorded for pages already known too, since a way back usually leads to one. A press
            // that changes nothing gives an edge from the page to itself.
            edges[key].insert(nextKey);
            if (!pages.count(nextKey)) {
                pages[nextKey] = *next;
                queue.push_back(nextKey);
            }
        }
    }

    // A way back: a chain of presses to a page nearer the start (to the start itself, in
    // the end). Pages the walk did not expand are not judged.
    std::set<std::string> home;
    for (const auto& [key, page] : pages)
        if (page.controls == pages[startKey].controls) home.insert(key);  // the title, in either menu scene
    // Repeats until a pass adds nothing, because a page may be visited before the one it leads to
    // is known to be home. If A leads to B and B to the title, the first pass can add B, the
    // second A, and the third ends the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [key, next] : edges) {
            if (home.count(key)) continue;
            for (const auto& n : next)
                if (home.count(n)) {
                    home.insert(key);
                    grew = true;
                    break;
                }
        }
    }
    fs::create_directories(o.out);
    int stuck = 0, fresh = 0;
    // Prints the breach; true when it is not on the known list.
    auto report = [&](const std::string& scene, const Breach& breach) {
        const KnownBreach* known = FindKnown(o.known, scene, breach);
        std::printf("%s click graph %s [%s]: %s\n", known ? "known" : "BREACH", scene.c_str(), breach.invariant.c_str(),
                    breach.detail.c_str());
        if (known) std::printf("  known: %s\n", known->why.c_str());
        // The walk's result rests on this count; known breaches are printed but do not fail it.
        if (!known) ++fresh;
    };
    for (const auto& [key, page] : pages) {
        if (!expanded[key] || home.count(key)) continue;
        ++stuck;
        const fs::path file = fs::absolute(fs::path(o.out) / ("click-graph-" + std::to_string(stuck) + ".json"));
        // The temporary stream closes at the end of the statement, so the script is complete
        // before the command that names it is printed.
        std::ofstream(file) << Json{{"events", page.script}}.dump(1) << "\n";
        std::string how;
        for (const auto& p : page.presses) how += (how.empty() ? "" : " > ") + p;
        report(page.scene, Breach{"way-back", "the page reached by " + how + " has no way back (" +
                                                   std::to_string(page.controls.size()) + " controls)", 0, page.scene});
        std::printf("  replay: hoofbeat --headless --scene %s --seed 1 --fixed-delta %s --input %s --data-dir DIR\n"
                    "  (DIR holding a save with every level won)\n",
                    k_Start, DeltaText(o.delta).c_str(), file.string().c_str());
        for (const auto& n : edges[key]) {
            // Present for each edge, as the walk stores a page for every key it puts in `edges`.
            const Page& to = pages[n];
            std::string shows;
            for (const auto& c : to.controls) shows += " " + c;
            std::printf("  a press leads to %s:%s%s\n", to.scene.c_str(), shows.empty() ? " no control" : shows.c_str(),
                        expanded[n] ? "" : " (not walked further)");
        }
    }
    std::set<std::string> reached;
    // Pages that were met but not expanded count as well: arriving in a scene is enough.
    for (const auto& [key, page] : pages) reached.insert(page.scene);
    std::ifstream in(std::string(HB_CONTENT_DIR) + "/scenes.json");
    const Json catalogue = Json::parse(in);
    int unreached = 0;
    for (const auto& scene : catalogue.at("scenes"))
        if (!reached.count(scene.get<std::string>())) {
            ++unreached;
            report(scene.get<std::string>(), Breach{"reachable", std::string("no chain of clicks from ") + k_Start +
                                                                     " reaches " + scene.get<std::string>(), 0, scene.get<std::string>()});
        }
    std::printf("click graph: %zu page(s) in %zu scene(s) after %d probe(s); %d without a way back, %d scene(s) not reached\n",
                pages.size(), reached.size(), probes, stuck, unreached);
    std::error_code ignored;
    // With an error code the removal does not throw, so leftovers in the scratch folder cannot
    // change the verdict.
    fs::remove_all(scratch, ignored);
    return fresh == 0;
}

}  // namespace hb::autoplay
