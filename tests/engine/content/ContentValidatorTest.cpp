#include <gtest/gtest.h>

#include "engine/content/ContentValidator.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace hb::test {
namespace {

class ContentValidatorTest : public EngineFixture {};

std::vector<std::string> Lines(const ContentReport& report) {
    std::vector<std::string> out;
    for (const auto& p : report.problems) out.push_back(p.ToString());
    return out;
}

TEST_F(ContentValidatorTest, ShippedContentHasNoProblems) {
    const ContentReport report = ValidateContentFolder(engine, DefaultContentDirectory());
    EXPECT_TRUE(report.problems.empty()) << FormatProblems(report.problems);
    EXPECT_GE(report.files, 3u);
}

TEST_F(ContentValidatorTest, ListsEveryProblemOfEveryFileOnce) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": ["A", "Missing"]})");
    content.Write("scenes/A.json", R"({"objects": [{"name": "X", "components": [
        {"type": "TestLinker", "fields": {"count": true, "prefab": {"template": "templates/T.json"}}},
        {"type": "Nope"}]}]})");
    content.Write("templates/T.json", R"({"object": {"name": "T", "layer": 40}})");
    content.Write("assets/n.json", R"({"type": "TestNote", "fields": {"refuse": true}})");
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

}  // namespace
}  // namespace hb::test
