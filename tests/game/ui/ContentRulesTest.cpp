// The game's content checks beyond the engine's field hints: loads wired to the loading
// page name built (or not yet built) scenes, and the stable sells at catalogue prices.
#include "game/ui/ContentRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempDataDirectory.h"

namespace hb::test {
namespace {

class ContentRulesTest : public ::testing::Test {
protected:
    // The parent folders come first because an ofstream does not create them. The stream is a
    // temporary that closes at the end of its statement, so the file is complete before Problems
    // reads it.
    void Write(const std::string& file, const std::string& text) {
        const std::filesystem::path path = std::filesystem::path(folder.Path()) / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Flattens each problem to its full text, so a test pins file, object, field path and wording
    // together, and an unexpected extra problem fails the comparison too.
    std::vector<std::string> Problems() {
        std::vector<std::string> lines;
        for (const auto& p : CheckGameContent(folder.Path())) lines.push_back(p.ToString());
        return lines;
    }
    TempDataDirectory folder;
};

TEST_F(ContentRulesTest, LoadsWiredToTheLoadingPageNameScenesOfTheBuildList) {
    // Four wired calls, one report. Level01 is built and Level02 is listed as not built yet, so
    // both pass. Tunnel is in neither list and is reported as onClick[2], counted from zero. The
    // last call names Tunnel as well, but its target is a SoundSet, so its argument is not taken
    // for a scene.
    Write("scenes.json", R"({"scenes": ["MainMenu", "Level01"], "notBuiltYet": ["Level02"]})");
    Write("scenes/MainMenu.json", R"({"objects": [{"name": "Menu", "components": [
        {"type": "Button", "fields": {"onClick": [
            {"target": {"ref": "Menu", "component": "LoadingMenu"}, "method": "Load", "argument": "Level01"},
            {"target": {"ref": "Menu", "component": "LoadingMenu"}, "method": "Load", "argument": "Level02"},
            {"target": {"ref": "Menu", "component": "LoadingMenu"}, "method": "Load", "argument": "Tunnel"},
            {"target": {"ref": "Menu", "component": "SoundSet"}, "method": "Load", "argument": "Tunnel"}]}}]}]})");
    EXPECT_EQ(Problems(), (std::vector<std::string>{
        "scenes/MainMenu.json: object 'Menu', component 'Button', field 'onClick[2].argument': the scene 'Tunnel' is not in scenes.json (under \"scenes\" or \"notBuiltYet\")",
    }));
}

TEST_F(ContentRulesTest, TheStableSellsEachHorseAtTheCataloguesPrice) {
    Write("scenes.json", R"({"scenes": ["MainMenu"]})");
    // The stable's entries carry no ids and are matched to the catalogue by position: entry 0 asks
    // 0 against 0 for 'a' and passes, entry 1 asks 250 against 200 for 'b' and is reported. Both
    // players name a listed scene, which leaves the price as the only mismatch.
    Write("assets/players.json", R"({"type": "PlayerList", "fields": {"players": [
        {"id": "a", "cost": 0, "sceneName": "MainMenu"}, {"id": "b", "cost": 200, "sceneName": "MainMenu"}]}})");
    Write("scenes/MainMenu.json", R"({"objects": [
        {"name": "GM", "components": [{"type": "GameManager", "fields": {"playerList": {"asset": "assets/players.json"}}}]},
        {"name": "Stable", "components": [
            {"type": "ObjectSelector", "fields": {"Object": [{"ObjectUnlockPrice": 0}, {"ObjectUnlockPrice": 250}]}}]}]})");
    EXPECT_EQ(Problems(), (std::vector<std::string>{
        "scenes/MainMenu.json: object 'Stable', component 'ObjectSelector', field 'Object[1].ObjectUnlockPrice': the stable asks 250 coins for 'b' but assets/players.json asks 200",
    }));
}

// Runs on the content folder of the source tree rather than on written samples, so an edit to a
// scene or catalogue can fail this test without any code change.
TEST(GameContentTest, TheGamesOwnContentPassesTheGameChecks) {
    EXPECT_TRUE(CheckGameContent(HB_SOURCE_DIR "/content").empty());
}

}  // namespace
}  // namespace hb::test
