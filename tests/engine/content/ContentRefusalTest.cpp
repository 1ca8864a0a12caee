/*
 * Feeds broken scenes, templates and assets to the content loader and pins the exact text of each
 * refusal. A table drives the first half: a row becomes files in a temporary folder, a
 * ContentIndex reads them, and the one problem it lists is compared with the row. The second half
 * goes through the engine, with the temporary folder installed as its content, and checks what a
 * refusal leaves behind: the active scene, the creation counter and the catalogue. There the
 * reason is read from the captured log, because the load call itself only answers false.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentDocument.h"
#include "engine/content/ContentScenes.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

// One row of the table, filled by position. The two extra members go together: the test looks only
// at extraFile before it writes, so a row that sets it must set extraText as well.
struct RefusalCase {
    const char* name;
    const char* scene;  // the text of scenes/S.json
    // Compared as a whole, so wording and punctuation count. Object paths join names with '/', and
    // field paths use '.' and a zero-based '[n]': the second tag of the record on child B of A is
    // object 'A/B', field 'stats.tags[1]'.
    const char* expected;
    const char* extraFile = nullptr;
    const char* extraText = nullptr;
};

// GoogleTest prints the parameter of a failing case through this operator; without it the report
// would show the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }

// A row may hold only one mistake, because the test demands exactly one problem.
// DuplicateComponentId is reported on the second holder, 'B', and names the first.
// ProblemInsideANamedTemplate expects the template's own path in front, not that of the scene
// naming it. In MalformedJson the column counts from 1: four spaces and the thirteen characters
// from '{' to the comma come before the stray '}', which puts it at column 18.
const RefusalCase kCases[] = {
    {"UnknownComponentType", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "scenes/S.json: object 'A', field 'components[0]': unknown component type 'Nope'"},
    {"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"speed": 1}}]}]})",
     "scenes/S.json: object 'A', component 'TestLinker', field 'speed': unknown field of TestLinker"},
    {"WrongValueKind", R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"count": "four"}}]}]})",
     "scenes/S.json: object 'A', component 'TestLinker', field 'count': expected a whole number"},
    {"WrongKindDeepInARecord",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "TestLinker", "fields": {"stats": {"tags": ["a", 3]}}}]}]}]})",
     "scenes/S.json: object 'A/B', component 'TestLinker', field 'stats.tags[1]': expected a string"},
    {"UnknownEnumValue", R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"mood": "Angry"}}]}]})",
     "scenes/S.json: object 'A', component 'TestLinker', field 'mood': unknown enumeration value 'Angry'"},
    {"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": 1}]})",
     "scenes/S.json: object 'A', field 'colour': unknown key of an object (known: name, active, layer, tag, transform, "
     "components, children)"},
    {"ObjectWithoutName", R"({"objects": [{"active": true}]})",
     "scenes/S.json: field 'objects[0].name': every object needs a name: a non-empty string without '/'"},
    {"DanglingObjectReference",
     R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"partner": {"ref": "A/Missing"}}}]}]})",
     "scenes/S.json: object 'A', component 'TestLinker', field 'partner': dangling reference: no object 'A/Missing' in this file"},
    {"ReferenceToObjectWithoutTheComponent",
     R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"partner": {"ref": "B"}}}]}, {"name": "B"}]})",
     "scenes/S.json: object 'A', component 'TestLinker', field 'partner': dangling reference: object 'B' has no TestLinker "
     "component"},
    {"AmbiguousReference",
     R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"target": {"ref": "B"}}}]}, {"name": "B"}, {"name": "B"}]})",
     "scenes/S.json: object 'A', component 'TestLinker', field 'target': ambiguous reference: 2 objects have the path 'B'"},
    {"DanglingTemplateFile",
     R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"prefab": {"template": "templates/None.json"}}}]}]})",
     "scenes/S.json: object 'A', component 'TestLinker', field 'prefab': dangling reference: cannot read 'templates/None.json'"},
    {"TemplateReferenceToASceneFile",
     R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"prefab": {"template": "scenes/S.json"}}}]}]})",
     "scenes/S.json: object 'A', component 'TestLinker', field 'prefab': 'scenes/S.json' is a scene file, not a template file"},
    {"FileOutsideTheContentFolder",
     R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"prefab": {"template": "../x.json"}}}]}]})",
     "scenes/S.json: object 'A', component 'TestLinker', field 'prefab': the file '../x.json' is not a plain path inside the "
     "content folder"},
    {"AssetOfAnotherType",
     R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"data": {"asset": "assets/l.json"}}}]}]})",
     "scenes/S.json: object 'A', component 'TestLinker', field 'data': 'assets/l.json' holds a LevelList, not a TestNote",
     "assets/l.json", R"({"type": "LevelList", "fields": {"levels": []}})"},
    {"ProblemInsideANamedTemplate",
     R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"prefab": {"template": "templates/T.json"}}}]}]})",
     "templates/T.json: object 'T', component 'TestLinker', field 'nope': unknown field of TestLinker", "templates/T.json",
     R"({"object": {"name": "T", "components": [{"type": "TestLinker", "fields": {"nope": 1}}]}})"},
    {"DuplicateComponentId",
     R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "id": "x"}]}, {"name": "B", "components": [{"type": "TestLinker", "id": "x"}]}]})",
     "scenes/S.json: object 'B', component 'TestLinker': duplicate id 'x' (also used on object 'A')"},
    {"MalformedJson", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
     "scenes/S.json: malformed JSON at line 3, column 18: syntax error while parsing object key - unexpected '}'; expected "
     "string literal"},
    {"WiredCallToUnknownOperation",
     R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"clicked": [{"target": {"ref": "A", "component": "TestLinker"}, "method": "Jump"}]}}]}]})",
     "scenes/S.json: object 'A', component 'TestLinker', field 'clicked[0]': no registered operation 'Jump' on TestLinker"},
    {"WiredCallWithoutItsArgument",
     R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"clicked": [{"target": {"ref": "A", "component": "TestLinker"}, "method": "Add"}]}}]}]})",
     "scenes/S.json: object 'A', component 'TestLinker', field 'clicked[0].argument': the operation 'Add' needs an argument "
     "(int)"},
    {"WiredCallWithArgumentOfWrongKind",
     R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"clicked": [{"target": {"ref": "A", "component": "TestLinker"}, "method": "Say", "argument": 3}]}}]}]})",
     "scenes/S.json: object 'A', component 'TestLinker', field 'clicked[0].argument': expected a string"},
};

// Derives from the plain GoogleTest base, not from EngineFixture, because these cases need only a
// ContentIndex and no running engine.
class ContentRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ContentRefusalTest, NamesFileObjectAndField) {
    const RefusalCase& c = GetParam();
    // Declared before the index, so it is destroyed after it and the folder object outlives its
    // reader.
    TempContent content;
    content.Write("scenes/S.json", c.scene);
    // Has to be on disk before Require, which follows the references of the scene into the files
    // they name.
    if (c.extraFile) content.Write(c.extraFile, c.extraText);
    ContentIndex index(content.Dir());
    // Problems are collected in the index, not thrown, so the test can go on and look at the list.
    index.Require("scenes/S.json", DocumentKind::Scene);
    // An assertion that stops the test, because front() below needs a list that is not empty. More
    // than one problem fails too: a single mistake must not set off follow-up errors.
    ASSERT_EQ(index.Problems().size(), 1u) << FormatProblems(index.Problems());
    EXPECT_EQ(index.Problems().front().ToString(), c.expected);
}

// The rows run as separate tests, so one wrong message does not hide the others. GoogleTest needs
// the names that CaseName returns to be unique, which a new row has to respect.
INSTANTIATE_TEST_SUITE_P(EveryCase, ContentRefusalTest, ::testing::ValuesIn(kCases),
                         CaseName());

class RefusedSceneTest : public EngineFixture {};

// Only the second object is wrong: 'flag' wants true or false and gets 1. The valid object stands
// first on purpose for the checks: a loader that built objects while still reading would have made
// 'Fine' before it met the mistake.
TEST_F(RefusedSceneTest, BadSceneIsNeverHalfAppliedAndTheErrorIsLogged) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": ["Bad"]})");
    content.Write("scenes/Bad.json",
                  R"({"objects": [{"name": "Fine", "components": [{"type": "TestLinker"}]},
                                  {"name": "Broken", "components": [{"type": "TestLinker", "fields": {"flag": 1}}]}]})");
    InstallContent(engine, content.Dir());
    // A marker in the active scene. Finding it after the failed load shows that the scene was
    // neither cleared nor replaced.
    Create("Before");
    // The counter is static and keeps counting across tests in the same process, so it is compared
    // with its value just before the load, not with zero.
    const int creates = TestLinker::s_Creates;

    EXPECT_FALSE(engine.Scenes().LoadSceneImmediately("Bad"));
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Empty");
    EXPECT_NE(ActiveScene().Find("Before"), nullptr);
    EXPECT_EQ(ActiveScene().Find("Fine"), nullptr);
    // Not finding 'Fine' would also fit an object that was made and then destroyed again. The
    // unchanged counter rules that out, since OnCreate raises it.
    EXPECT_EQ(TestLinker::s_Creates, creates);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[SCENE] Cannot load scene 'Bad': scenes/Bad.json: object 'Broken', component 'TestLinker', "
                             "field 'flag': expected true or false"));
}

// The scene is well formed here and its reference is good. The failure comes from
// TestNote::OnAfterLoad, which throws once 'refuse' has been read as true; the text of that
// exception ends up behind the path of the asset, and the scene that needs the asset fails with
// it.
TEST_F(RefusedSceneTest, AssetThatRefusesItsValuesFailsTheLoadWhole) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": ["S"]})");
    content.Write("assets/n.json", R"({"type": "TestNote", "fields": {"refuse": true}})");
    content.Write("scenes/S.json",
                  R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": {"data": {"asset": "assets/n.json"}}}]}]})");
    // Kept so that the same asset can be asked for again, directly, after the scene load has
    // failed.
    ContentLibrary& library = InstallContent(engine, content.Dir());

    EXPECT_FALSE(engine.Scenes().LoadSceneImmediately("S"));
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Empty");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[SCENE] Cannot load scene 'S': assets/n.json: the asset refused its values: refused by the test"));
    // Nothing of it was kept: the next attempt reads the file again.
    EXPECT_THROW((void)library.LoadAsset("assets/n.json"), ContentError);
}

// Entry 1 is refused for its '/', entry 3 because it repeats entry 0. Entry 2, '..', is dropped as
// well, since the catalogue ends up with 'Good' alone. Bad entries therefore do not take the valid
// ones with them.
TEST_F(RefusedSceneTest, SceneNamesWithPathsAreRefused) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": ["Good", "a/b", "..", "Good"]})");
    content.Write("scenes/Good.json", R"({"objects": []})");
    InstallContent(engine, content.Dir());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[CONTENT] scenes.json: field 'scenes[1]': a scene name is a non-empty string without path "
                             "separators or '..'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[CONTENT] scenes.json: field 'scenes[3]': the scene 'Good' is listed twice"));
    EXPECT_EQ(engine.Scenes().Catalogue()->SceneNames(), (std::vector<std::string>{"Good"}));
    // Names are checked again when they are used, not just when the list is read: Open answers a
    // name with a path in it with null, and LoadScene answers it with false and a log line.
    EXPECT_EQ(engine.Scenes().Catalogue()->Open("../Good"), nullptr);

    EXPECT_FALSE(engine.Scenes().LoadScene("../Good"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[SCENE] Cannot load scene '../Good': a scene name may not be empty or contain path separators "
                             "or '..'"));
    // The refusals above leave the engine able to load a listed scene, and an empty object list
    // makes a valid one.
    EXPECT_TRUE(engine.Scenes().LoadSceneImmediately("Good"));
}

}  // namespace
}  // namespace hb::test
