// The game's content checks: scenes named by catalogues and controls must be built or
// planned, prices and costs are never negative, and the stable sells at catalogue prices.
#include "game/ui/ContentRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempDataDirectory.h"

namespace hb::test {
namespace {

class ContentRulesTest : public ::testing::Test {
protected:
    void Write(const std::string& file, const std::string& text) {
        const std::filesystem::path path = std::filesystem::path(folder.Path()) / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::vector<std::string> Problems() {
        std::vector<std::string> lines;
        for (const auto& p : CheckGameContent(folder.Path())) lines.push_back(p.ToString());
        return lines;
    }
    TempDataDirectory folder;
};

TEST_F(ContentRulesTest, ScenesNamedByCataloguesAndControlsMustBeBuiltOrPlanned) {
    Write("scenes.json", R"({"scenes": ["MainMenu", "Level01"]})");
    Write("assets/PlannedScenes.json", R"({"type": "PlannedScenes", "fields": {"scenes": ["Level02"]}})");
    Write("assets/levels.json", R"({"type": "LevelList", "fields": {"levels": [
        {"id": "a", "sceneName": "Level01"}, {"id": "b", "sceneName": "Level02"}, {"id": "c", "sceneName": "Level9"}]}})");
    Write("scenes/MainMenu.json", R"({"objects": [{"name": "Menu", "components": [
        {"type": "ShowModeSectionMenu", "fields": {"HorseRacingSceneName": "Level01"}},
        {"type": "Button", "fields": {"onClick": [
            {"target": {"ref": "Menu", "component": "LoadingMenu"}, "method": "Load", "argument": "Tunnel"}]}}]}]})");
    EXPECT_EQ(Problems(), (std::vector<std::string>{
        "assets/levels.json: field 'levels[2].sceneName': the scene 'Level9' is neither in scenes.json nor planned in a PlannedScenes asset",
        "scenes/MainMenu.json: object 'Menu', component 'ShowModeSectionMenu', field 'OpenWorldSceneName': the scene 'OpenWorld' is neither in scenes.json nor planned in a PlannedScenes asset",
        "scenes/MainMenu.json: object 'Menu', component 'Button', field 'onClick[0].argument': the scene 'Tunnel' is neither in scenes.json nor planned in a PlannedScenes asset",
    }));
}

TEST_F(ContentRulesTest, NegativePricesAndStablePricesThatDifferFromTheCatalogueAreRefused) {
    Write("scenes.json", R"({"scenes": ["MainMenu"]})");
    Write("assets/players.json", R"({"type": "PlayerList", "fields": {"players": [
        {"id": "a", "cost": 0, "sceneName": "MainMenu"}, {"id": "b", "cost": -5, "sceneName": "MainMenu"}]}})");
    Write("scenes/MainMenu.json", R"({"objects": [
        {"name": "GM", "components": [{"type": "GameManager", "fields": {"playerList": {"asset": "assets/players.json"}}}]},
        {"name": "Stable", "components": [
            {"type": "ObjectSelector", "fields": {"Object": [{"ObjectUnlockPrice": 0}, {"ObjectUnlockPrice": 250}]}},
            {"type": "BuyButton", "fields": {"PriceToUnlock": -1}}]}]})");
    EXPECT_EQ(Problems(), (std::vector<std::string>{
        "assets/players.json: field 'players[1].cost': a price or cost may not be negative (-5)",
        "scenes/MainMenu.json: object 'Stable', component 'BuyButton', field 'PriceToUnlock': a price or cost may not be negative (-1)",
        "scenes/MainMenu.json: object 'Stable', component 'ObjectSelector', field 'Object[1].ObjectUnlockPrice': the stable asks 250 coins for 'b' but assets/players.json asks -5",
    }));
}

TEST(GameContentTest, TheGamesOwnContentPassesTheGameChecks) {
    EXPECT_TRUE(CheckGameContent(HB_SOURCE_DIR "/content").empty());
}

}  // namespace
}  // namespace hb::test
