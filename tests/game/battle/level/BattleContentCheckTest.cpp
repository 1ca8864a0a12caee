// Battle content the validator refuses, each with its file, object, component and field.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentValidator.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

// One broken scene and the single line the validator must give for it. The objects text goes
// between the brackets of the scene's list, so it may hold several objects separated by commas.
struct CheckCase {
    const char* name;
    const char* objects;  // the scene's object list
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const CheckCase& c) { return out << c.name; }


// Each row breaks one rule and must be sound otherwise, since a second problem fails the test.
// That is why the negative gain rate comes with a WaveManager, and the spawn without a node still
// names an enemy kind. The random selector does have a linked node, but its weight of 0 makes the
// sum 0. The triangle has two sides of length 1 at a right angle, so its area is 0.5 and cannot
// add up to the stated 5. Nested objects are reported by path, as in Waves/One, and list entries
// by index.
const CheckCase kCases[] = {
    {"SelectorWithoutLinkedNodes",
     R"({"name": "Fork", "components": [{"type": "Node"}, {"type": "FixedNodeSelector", "fields": {"linkedNodes": []}}]})",
     "scenes/S.json: object 'Fork', component 'FixedNodeSelector', field 'linkedNodes': a node selector needs at least one "
     "linked node"},
    {"RandomSelectorWeighingNothing",
     R"({"name": "Fork", "components": [{"type": "Node"}, {"type": "RandomNodeSelector", "fields": {"linkedNodes": [{"ref": "End", "component": "Node"}]}}]},
        {"name": "End", "components": [{"type": "Node", "fields": {"weight": 0}}]})",
     "scenes/S.json: object 'Fork', component 'RandomNodeSelector', field 'linkedNodes': the weights of the linked nodes sum "
     "to 0: no node could ever be chosen"},
    {"LevelWithoutWaveManager", R"({"name": "Referee", "components": [{"type": "LevelManager"}]})",
     "scenes/S.json: object 'Referee', component 'LevelManager': a level manager needs a WaveManager on the same object"},
    {"NegativeGainRate",
     R"({"name": "Referee", "components": [{"type": "WaveManager"}, {"type": "LevelManager", "fields": {"currencyGainer": {"constantCurrencyGainRate": -1}}}]})",
     "scenes/S.json: object 'Referee', component 'LevelManager', field 'currencyGainer.constantCurrencyGainRate': the gain "
     "rate cannot be negative"},
    {"SpawnWithoutStartingNode",
     R"({"name": "Waves", "children": [{"name": "One", "components": [{"type": "Wave", "fields": {"spawnInstructions": [{"agentConfiguration": {"asset": "assets/battle/Boar.json"}, "delayToSpawn": 1}]}}]}]})",
     "scenes/S.json: object 'Waves/One', component 'Wave', field 'spawnInstructions[0].startingNode': no starting node is set"},
    {"SpawnWithoutEnemyKind",
     R"({"name": "Gate", "components": [{"type": "Node"}]},
        {"name": "One", "components": [{"type": "TimedWave", "fields": {"spawnInstructions": [{"delayToSpawn": 1, "startingNode": {"ref": "Gate", "component": "Node"}}]}}]})",
     "scenes/S.json: object 'One', component 'TimedWave', field 'spawnInstructions[0].agentConfiguration': no enemy kind is set"},
    {"AreaWhoseTotalIsNotItsTriangles",
     R"({"name": "Area", "components": [{"type": "AreaMeshCreator", "fields": {"meshObject": {"completeArea": 5, "triangles": [{"v0": [0, 0, 0], "v1": [1, 0, 0], "v2": [0, 0, 1], "area": 0.5}]}}}]})",
     "scenes/S.json: object 'Area', component 'AreaMeshCreator', field 'meshObject.completeArea': does not equal the sum of "
     "the triangles' areas"},
};

class BattleContentCheckTest : public EngineFixture, public ::testing::WithParamInterface<CheckCase> {};

// Writes the row's scene along with a valid enemy kind, then expects exactly one problem with the
// full text of the row.
TEST_P(BattleContentCheckTest, TheValidatorRefusesItAtItsPlace) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": ["S"]})");
    content.Write("scenes/S.json", std::string(R"({"objects": [)") + GetParam().objects + "]}");
    // The enemy kind the cases name, with its template.
    content.Write("assets/battle/Boar.json",
                  R"({"type": "AgentConfiguration", "fields": {"agentTemplate": {"template": "templates/Boar.json", "component": "Agent"}}})");
    // The asset asks for an Agent and the template holds a WalkingAgent; the validator has to
    // accept the one as the other for the count of one to hold.
    content.Write("templates/Boar.json", R"({"object": {"name": "Boar", "components": [{"type": "WalkingAgent"}]}})");
    const ContentReport report = ValidateContentFolder(engine, content.Dir());
    std::vector<std::string> lines;
    for (const ContentProblem& p : report.problems) lines.push_back(p.ToString());
    // Stops the test before lines[0] is read from an empty list, and prints what was reported when
    // the count is wrong.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Battle, BattleContentCheckTest, ::testing::ValuesIn(kCases),
                         CaseName());

// The content has no scenes, so the asset is checked on its own and not through something that
// refers to it. For the same reason the message has a file and a field but no object or component.
TEST(BattleContentCheckKindTest, AnEnemyKindWithoutATemplateIsRefused) {
    // A plain TEST has no fixture to supply an engine.
    Engine engine;
    TempContent content;
    content.Write("scenes.json", R"({"scenes": []})");
    content.Write("assets/Ghost.json", R"({"type": "AgentConfiguration", "fields": {"agentName": "Ghost"}})");
    const ContentReport report = ValidateContentFolder(engine, content.Dir());
    // Must hold before the first entry is read.
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].ToString(), "assets/Ghost.json: field 'agentTemplate': no agent template is set");
}

}  // namespace
}  // namespace hb::test
