/*
 * Checks whole content folders and compares the complete list of problems, order included. The
 * folder tests write a few small files, run ValidateContentFolder and turn the report into lines
 * of text; one of them runs on the shipped content instead and expects no problems. The remaining
 * tests look at rules next to the validator: what an installed catalogue leaves out, and a minimum
 * value that the index enforces on its own.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentDocument.h"
#include "engine/content/ContentValidator.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace hb::test {
namespace {

class ContentValidatorTest : public EngineFixture {};

// Keeps the order of the report, so a comparison with the result pins the order of the problems as
// well as their text.
std::vector<std::string> Lines(const ContentReport& report) {
    std::vector<std::string> out;
    for (const auto& p : report.problems) out.push_back(p.ToString());
    return out;
}

TEST_F(ContentValidatorTest, ShippedContentHasNoProblems) {
    const ContentReport report = ValidateContentFolder(engine, DefaultContentDirectory());
    EXPECT_TRUE(report.problems.empty()) << FormatProblems(report.problems);
    // An empty folder would have no problems either; the lower bound shows that files were really
    // read.
    EXPECT_GE(report.files, 3u);
}

// Mistakes are spread over the build list, a scene, the template it names and two assets that no
// scene names. The template can be reached both through the scene and through the folder, yet its
// layer, 40 where 31 is the highest, must appear once. The order is fixed too: the unknown
// component type of the scene comes first, then the template, then the wrong value in the scene's
// 'count'.
TEST_F(ContentValidatorTest, ListsEveryProblemOfEveryFileOnce) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": ["A", "Missing"]})");
    content.Write("scenes/A.json", R"({"objects": [{"name": "X", "components": [
        {"type": "TestLinker", "fields": {"count": true, "prefab": {"template": "templates/T.json"}}},
        {"type": "Nope"}]}]})");
    content.Write("templates/T.json", R"({"object": {"name": "T", "layer": 40}})");
    content.Write("assets/n.json", R"({"type": "TestNote", "fields": {"refuse": true}})");
    // The text ends after nine characters, the last of them a space, so the parser reports the end
    // of input at column 10.
    content.Write("assets/broken.json", "{\"type\": ");
    const ContentReport report = ValidateContentFolder(engine, content.Dir());
    EXPECT_EQ(Lines(report),
              (std::vector<std::string>{
                  "scenes.json: field 'scenes[1]': the scene 'Missing' has no file 'scenes/Missing.json'",
                  "scenes/A.json: object 'X', field 'components[1]': unknown component type 'Nope'",
                  "templates/T.json: object 'T', field 'layer': expected a whole number from 0 to 31",
                  "scenes/A.json: object 'X', component 'TestLinker', field 'count': expected a whole number",
                  "assets/broken.json: malformed JSON at line 1, column 10: syntax error while parsing value - unexpected "
                  "end of input; expected '[', '{', or a literal",
                  "assets/n.json: the asset refused its values: refused by the test",
              }));
    // Nothing it built stays behind.
    EXPECT_EQ(engine.GetSystem<ContentLibrary>(), nullptr);
}

// 'Later' has no file, which is accepted because it stands under notBuiltYet; the same gap under
// scenes would be a problem. A name in both lists is reported at its second place, here
// notBuiltYet[1]. Scene names are checked inside records and in assets alike.
TEST_F(ContentValidatorTest, EveryNamedSceneIsInTheBuildListOrMarkedNotBuiltYet) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": ["A"], "notBuiltYet": ["Later", "A"]})");
    content.Write("scenes/A.json", R"({"objects": [{"name": "X", "components": [
        {"type": "TestLinker", "fields": {"stats": {"scene": "Nowhere"}}},
        {"type": "TestLinker", "fields": {"stats": {"scene": "Later"}}}]}]})");
    content.Write("assets/n.json", R"({"type": "TestNote", "fields": {"sceneName": "Elsewhere"}})");
    // The counterexample: 'A' is in the build list, so this asset must add no line to the report.
    content.Write("assets/m.json", R"({"type": "TestNote", "fields": {"sceneName": "A"}})");
    const ContentReport report = ValidateContentFolder(engine, content.Dir());
    EXPECT_EQ(Lines(report),
              (std::vector<std::string>{
                  "scenes.json: field 'notBuiltYet[1]': the scene 'A' is listed twice",
                  "scenes/A.json: object 'X', component 'TestLinker', field 'stats.scene': the scene 'Nowhere' is not in "
                  "scenes.json (list it under \"scenes\", or under \"notBuiltYet\" while it is not built)",
                  "assets/n.json: field 'sceneName': the scene 'Elsewhere' is not in scenes.json (list it under "
                  "\"scenes\", or under \"notBuiltYet\" while it is not built)",
              }));
}

TEST_F(ContentValidatorTest, AScenesMarkedNotBuiltYetIsNotInTheCatalogue) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": ["A"], "notBuiltYet": ["Later"]})");
    content.Write("scenes/A.json", R"({"objects": []})");
    // The file exists, so it is the mark in scenes.json and not a missing file that keeps 'Later'
    // out of the catalogue.
    content.Write("scenes/Later.json", R"({"objects": []})");
    InstallContent(engine, content.Dir());
    EXPECT_EQ(engine.Scenes().Catalogue()->SceneNames(), std::vector<std::string>{"A"});
}

// Uses the index alone and writes no scenes.json, which shows that the minimum is enforced while a
// file is read and does not depend on the folder validator.
TEST_F(ContentValidatorTest, PricesBelowTheirMinimumAreRefused) {
    TempContent content;
    content.Write("scenes/A.json", R"({"objects": [{"name": "X", "components": [
        {"type": "TestLinker", "fields": {"stats": {"price": -1}}}]}]})");
    ContentIndex index(content.Dir());
    index.Require("scenes/A.json");
    ASSERT_EQ(index.Problems().size(), 1u) << FormatProblems(index.Problems());
    EXPECT_EQ(index.Problems().front().ToString(),
              "scenes/A.json: object 'X', component 'TestLinker', field 'stats.price': expected 0 or more");
}

}  // namespace
}  // namespace hb::test
