// Tower content the validator refuses: attacks without firing points, grids without
// cells, towers without levels, and a library that offers one name twice (which also
// refuses the library's load).
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentValidator.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

// Writes tiny content folders to disk, has the validator read them and compares its report with
// the expected text. The table holds one broken scene object per case, and the parameterized test
// wraps it into a scene and demands exactly one complaint at the exact place. The duplicate tower
// name needs several files that refer to one another, so it has a test of its own.
struct TowerCheckCase {
    const char* name;
    const char* objects;
    const char* expected;
};

// GoogleTest prints parameters through this operator, so a failure shows the case's name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const TowerCheckCase& c) { return out << c.name; }

// Apart from its one fault an object has to be complete, because a second complaint would fail the
// test. The attack, for instance, has its trigger shape and its targetter and lacks just the
// firing points.
const TowerCheckCase kTowerCases[] = {
    {"AttackWithoutFiringPoints",
     R"({"name": "Gun", "components": [{"type": "SphereShape", "fields": {"isTrigger": true}}, {"type": "Targetter"},
        {"type": "AttackAffector", "fields": {"towerTargetter": {"ref": "Gun", "component": "Targetter"}}}]})",
     "scenes/S.json: object 'Gun', component 'AttackAffector', field 'projectilePoints': an attack needs at least one firing point"},
    {"GridWithoutCells",
     R"({"name": "Grid", "components": [{"type": "BoxShape"}, {"type": "TowerPlacementGrid", "fields": {"dimensions": {"x": 0, "y": 3}}}]})",
     "scenes/S.json: object 'Grid', component 'TowerPlacementGrid', field 'dimensions': a grid needs at least one cell"},
    {"TowerWithoutLevels",
     R"({"name": "Tower", "components": [{"type": "Tower", "fields": {"towerName": "Bare"}}]})",
     "scenes/S.json: object 'Tower', component 'Tower', field 'levels': a tower needs at least one level"},
};

// The fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class TowerContentCheckTest : public EngineFixture, public ::testing::WithParamInterface<TowerCheckCase> {};

TEST_P(TowerContentCheckTest, TheValidatorRefusesItAtItsPlace) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": ["S"]})");
    content.Write("scenes/S.json", std::string(R"({"objects": [)") + GetParam().objects + "]}");
    const ContentReport report = ValidateContentFolder(engine, content.Dir());
    std::vector<std::string> lines;
    for (const ContentProblem& p : report.problems) lines.push_back(p.ToString());
    // Has to stop the test here, since the next line reads the first entry.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Towers, TowerContentCheckTest, ::testing::ValuesIn(kTowerCases), CaseName());

TEST(TowerLibraryCheckTest, ANameOfferedTwiceRefusesTheLibrary) {
    Engine engine;
    TempContent content;
    content.Write("scenes.json", R"({"scenes": []})");
    content.Write("assets/LevelData.json", R"({"type": "TowerLevelData", "fields": {"cost": 10}})");
    // A proper level for both towers, so that missing levels are not what gets reported.
    content.Write("templates/Level.json",
                  R"({"object": {"name": "Level", "components": [{"type": "TowerLevel", "fields": {"levelData": {"asset": "assets/LevelData.json"}}}]}})");
    // Both templates are the same apart from their file name, and so offer the name 'Twin' twice.
    for (const char* file : {"templates/A.json", "templates/B.json"})
        content.Write(file, R"({"object": {"name": "T", "components": [{"type": "Tower", "fields": {"towerName": "Twin",
            "levels": [{"template": "templates/Level.json", "component": "TowerLevel"}]}}]}})");
    content.Write("assets/Library.json", R"({"type": "TowerLibrary", "fields": {"configurations": [
        {"template": "templates/A.json", "component": "Tower"}, {"template": "templates/B.json", "component": "Tower"}]}})");
    const ContentReport report = ValidateContentFolder(engine, content.Dir());
    std::vector<std::string> lines;
    for (const ContentProblem& p : report.problems) lines.push_back(p.ToString());
    ASSERT_FALSE(lines.empty());
    // Searches the whole report instead of expecting a single line, because the refused library
    // may be reported in other lines as well.
    EXPECT_NE(::testing::PrintToString(lines).find("the tower name 'Twin' is used twice"), std::string::npos)
        << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace hb::test
