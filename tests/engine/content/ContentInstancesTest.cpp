/*
 * Checks that scenes put together from template instances, or from another scene, come out the
 * same as scenes with each object written out by hand. Both versions go into temporary content
 * folders, each is loaded by an engine of its own, and the state hashes of the two are compared;
 * lookups in a loaded scene then check single references and fields. The JSON constants and the
 * function that writes a pony out describe the same objects, so a change to one has to be made in
 * the other. The last test gives the validator one faulty entry at a time and expects the exact
 * text of its problem line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentValidator.h"
#include "engine/content/StateHash.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace hb::test {
namespace {

// A pony with a body, a saddle on it and a bell that is itself an instance; its linker
// names objects inside the template from the template's root.
constexpr const char* k_Pony = R"({"object": {"name": "Pony", "layer": 2,
    "components": [{"type": "TestLinker", "fields": {"label": "pony", "count": 4,
        "target": {"ref": "Pony/Body"}, "partner": {"ref": "Pony/Body/Saddle", "component": "TestLinker"},
        "others": [{"ref": "Pony", "component": "TestLinker"}]}}],
    "children": [{"name": "Body", "transform": {"position": [0, 1, 0], "scale": [1, 2, 1]},
        "components": [{"type": "TestLinker", "id": "coat", "fields": {"label": "coat"}}],
        "children": [{"name": "Saddle", "components": [{"type": "TestLinker", "fields": {"label": "saddle"}}]},
                     {"instance": "templates/Bell.json", "transform": {"position": [0, 0.5, 0]}}]}]}})";
// The bell refers to itself by its own root's name. Inside a pony that reference has to become the
// nested path, such as Field/Pony/Body/Bell.
constexpr const char* k_Bell = R"({"object": {"name": "Bell",
    "components": [{"type": "TestLinker", "fields": {"label": "bell", "target": {"ref": "Bell"}}}]}})";

// Two ponies by instance: the second renamed, moved, with a saddle taken off, a coat field
// changed and a tail added.
constexpr const char* k_Instanced = R"({"objects": [
    {"name": "Field", "children": [
        {"instance": "templates/Pony.json"},
        {"instance": "templates/Pony.json", "name": "Second", "active": false,
         "transform": {"position": [3, 0, 0]},
         "overrides": [{"path": "Body/Saddle", "active": false},
                       {"path": "Body", "component": "TestLinker", "id": "coat", "fields": {"label": "spotted"}},
                       {"path": "", "component": "TestLinker", "fields": {"count": 9}}],
         "children": [{"name": "Tail", "components": [
             {"type": "TestLinker", "fields": {"target": {"ref": "Field/Second/Body"}}}]}]}]}]})";

// Writes out by hand what an instance of the pony template should expand to, with the bell in
// place. References start from path instead of the template's root, so with "Field/Second" the
// template's Pony/Body becomes Field/Second/Body. The arguments own, saddle and extra are pieces
// of JSON spliced in after an existing entry, so each must be empty or begin with a comma.
std::string PonyWrittenOut(const std::string& path, const std::string& name, const std::string& own,
                           const std::string& saddle, const std::string& coat, int count, const std::string& extra) {
    // The coat's id is written with the pony's path in front, as in Field/Pony:coat, which keeps
    // the ids of two ponies in one scene apart.
    return R"({"name": ")" + name + R"(", "layer": 2)" + own + R"(,
        "components": [{"type": "TestLinker", "fields": {"label": "pony", "count": )" + std::to_string(count) + R"(,
            "target": {"ref": ")" + path + R"(/Body"}, "partner": {"ref": ")" + path + R"(/Body/Saddle", "component": "TestLinker"},
            "others": [{"ref": ")" + path + R"(", "component": "TestLinker"}]}}],
        "children": [{"name": "Body", "transform": {"position": [0, 1, 0], "scale": [1, 2, 1]},
            "components": [{"type": "TestLinker", "id": ")" + path + R"(:coat", "fields": {"label": ")" + coat + R"("}}],
            "children": [{"name": "Saddle")" + saddle + R"(, "components": [{"type": "TestLinker", "fields": {"label": "saddle"}}]},
                         {"name": "Bell", "transform": {"position": [0, 0.5, 0]},
                          "components": [{"type": "TestLinker", "fields": {"label": "bell", "target": {"ref": ")" + path + R"(/Body/Bell"}}}]}]})" +
           extra + "]}";
}

class ContentInstancesTest : public EngineFixture {};

// The same scene, "Ponies", in a content folder of its own.
void WritePonies(TempContent& content, const std::string& scene) {
    content.Write("scenes.json", R"({"scenes": ["Ponies"]})");
    // The templates are written for the written-out scenes as well, though those hold no
    // instances, so one helper can prepare either kind of folder.
    content.Write("templates/Pony.json", k_Pony);
    content.Write("templates/Bell.json", k_Bell);
    content.Write("scenes/Ponies.json", scene);
}

// Uses an engine of its own, so neither the test's engine nor an earlier build can affect the
// hash. The hash has to be taken before the scenes are unloaded.
uint64_t HashOfPonies(const TempContent& content) {
    Engine engine;
    InstallContent(engine, content.Dir());
    // ASSERT_TRUE returns without a value, so it cannot be used in a function that returns the
    // hash.
    EXPECT_TRUE(engine.Scenes().LoadSceneImmediately("Ponies"));
    const uint64_t hash = ComputeStateHash(engine);
    engine.Scenes().UnloadAll();
    return hash;
}

TEST_F(ContentInstancesTest, AnInstanceBuildsExactlyAsTheObjectsWrittenOut) {
    TempContent instanced, writtenOut;
    WritePonies(instanced, k_Instanced);
    const std::string first = PonyWrittenOut("Field/Pony", "Pony", "", "", "coat", 4, "");
    // These arguments repeat the second instance's overrides: the saddle inactive, the coat's
    // label "spotted", the root's count 9 instead of 4, and the tail added after the template's
    // own children.
    const std::string second = PonyWrittenOut(
        "Field/Second", "Second", R"(, "active": false, "transform": {"position": [3, 0, 0]})", R"(, "active": false)",
        "spotted", 9,
        R"(, {"name": "Tail", "components": [{"type": "TestLinker", "fields": {"target": {"ref": "Field/Second/Body"}}}]})");
    WritePonies(writtenOut, R"({"objects": [{"name": "Field", "children": [)" + first + ", " + second + "]}]}");
    // The hashes only tell whether the two builds agree. The lookups that follow show which object
    // or field is wrong.
    EXPECT_EQ(HashOfPonies(instanced), HashOfPonies(writtenOut));

    // Each copy's references name its own objects, not the template's or the other copy's.
    InstallContent(engine, instanced.Dir());
    // Asserted, because the lookups below dereference what they find in the scene.
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("Ponies"));
    Scene& scene = ActiveScene();
    for (const std::string pony : {"Field/Pony", "Field/Second"}) {
        auto* linker = scene.Find(pony)->GetComponent<TestLinker>();
        // The template says Pony/Body for both copies, so for Field/Second this must be
        // Field/Second/Body and not the first pony's body.
        EXPECT_EQ(linker->target.Get(), scene.Find(pony + "/Body")) << pony;
        EXPECT_EQ(linker->partner.Get(), scene.Find(pony + "/Body/Saddle")->GetComponent<TestLinker>()) << pony;
        EXPECT_EQ(scene.Find(pony + "/Body/Bell")->GetComponent<TestLinker>()->target.Get(), scene.Find(pony + "/Body/Bell"));
    }
    // The override belongs to the second instance alone; the first must still have the template's
    // "coat".
    EXPECT_EQ(scene.Find("Field/Second/Body")->GetComponent<TestLinker>()->label, "spotted");
    EXPECT_EQ(scene.Find("Field/Pony/Body")->GetComponent<TestLinker>()->label, "coat");
    // The override with the empty path addresses the instance's root.
    EXPECT_EQ(scene.Find("Field/Second")->GetComponent<TestLinker>()->count, 9);
}

// Ponies is made from Meadow, which holds the instanced field. Its overrides therefore apply on
// top of those the instances already have, and its own object Sky comes after Meadow's.
TEST_F(ContentInstancesTest, ASceneMadeFromAnotherBuildsAsThatSceneWithItsOverrides) {
    TempContent made, writtenOut;
    WritePonies(made, R"({"sceneOf": "scenes/Meadow.json",
        "overrides": [{"path": "Field/Second", "component": "TestLinker", "fields": {"label": "grey"}},
                      {"path": "Field", "active": false}],
        "objects": [{"name": "Sky"}]})");
    // Meadow is not in the scene list, which names only Ponies; it is reached through "sceneOf".
    made.Write("scenes/Meadow.json", k_Instanced);
    const std::string first = PonyWrittenOut("Field/Pony", "Pony", "", "", "coat", 4, "");
    std::string second = PonyWrittenOut(
        "Field/Second", "Second", R"(, "active": false, "transform": {"position": [3, 0, 0]})", R"(, "active": false)",
        "spotted", 9,
        R"(, {"name": "Tail", "components": [{"type": "TestLinker", "fields": {"target": {"ref": "Field/Second/Body"}}}]})");
    // The replaced text is 15 characters long, and its first match is the pony's root component,
    // as the coat, saddle and bell have other labels. The spacing must match the JSON written
    // above exactly: if nothing is found, replace throws std::out_of_range.
    second.replace(second.find(R"("label": "pony")"), 15, R"("label": "grey")");
    WritePonies(writtenOut, R"({"objects": [{"name": "Field", "active": false, "children": [)" + first + ", " + second +
                                "]}, {\"name\": \"Sky\"}]}");
    EXPECT_EQ(HashOfPonies(made), HashOfPonies(writtenOut));

    const ContentReport report = ValidateContentFolder(engine, made.Dir());
    EXPECT_TRUE(report.problems.empty()) << FormatProblems(report.problems);
    // Now Ponies is made from Meadow and Meadow from Ponies. The validator must end with a problem
    // that names the file and the field instead of following the circle.
    made.Write("scenes/Meadow.json", R"({"sceneOf": "scenes/Ponies.json"})");
    std::vector<std::string> lines;
    for (const auto& p : ValidateContentFolder(engine, made.Dir()).problems) lines.push_back(p.ToString());
    // Looks for one whole line among the problems, so others may be reported beside it.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "scenes/Meadow.json: field 'sceneOf': 'scenes/Ponies.json' is made from this scene itself"),
              lines.end())
        << ::testing::PrintToString(lines);
}

TEST_F(ContentInstancesTest, TheValidatorNamesEveryFaultOfAnInstanceWithFileObjectAndField) {
    // An entry placed alone in the scene's object list, and the full problem line it must lead to.
    struct Case {
        const char* entry;
        const char* line;
    };
    // An entry without a name is reported under its template's name, so those cases say 'Pony'
    // where the others say 'A'. The number in overrides[0] is the position in the entry's list.
    // The Loop entry is itself in order, so its line names the template file where the circle is.
    const std::vector<Case> cases = {
        {R"({"instance": "templates/Gone.json", "name": "A"})",
         "scenes/S.json: object 'A', field 'instance': cannot read 'templates/Gone.json'"},
        {R"({"instance": "../Pony.json", "name": "A"})",
         "scenes/S.json: object 'A', field 'instance': expected the file of a template inside the content folder"},
        {R"({"instance": "assets/Note.json", "name": "A"})",
         "scenes/S.json: object 'A', field 'instance': 'assets/Note.json' is not a template file"},
        {R"({"instance": "templates/Pony.json", "overrides": [{"path": "Body/Stirrup", "active": false}]})",
         "scenes/S.json: object 'Pony', field 'overrides[0].path': no object 'Stirrup' under 'Pony/Body'"},
        {R"({"instance": "templates/Pony.json", "overrides": [{"path": "Body", "component": "Light"}]})",
         "scenes/S.json: object 'Pony/Body', field 'overrides[0].component': the object has no component 'Light'"},
        {R"({"instance": "templates/Pony.json", "overrides": [{"path": "Body", "name": "Trunk"}]})",
         "scenes/S.json: object 'Pony/Body', field 'overrides[0].name': an override cannot rename an object"},
        {R"({"instance": "templates/Pony.json", "colour": "red"})",
         "scenes/S.json: object 'Pony', field 'colour': unknown key of an instance (known: instance, name, active, layer, "
         "tag, transform, components, children, overrides)"},
        {R"({"instance": "templates/Loop.json"})",
         "templates/Loop.json: object 'Loop/Loop', field 'instance': 'templates/Loop.json' is an instance of itself"},
        {R"({"instance": "templates/Pony.json", "overrides": [{"component": "TestLinker", "fields": {"count": "many"}}]})",
         "scenes/S.json: object 'Pony', component 'TestLinker', field 'count': expected a whole number"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no file from one case can affect the next.
        TempContent content;
        content.Write("scenes.json", R"({"scenes": ["S"]})");
        content.Write("templates/Pony.json", k_Pony);
        content.Write("templates/Bell.json", k_Bell);
        content.Write("templates/Loop.json", R"({"object": {"name": "Loop", "children": [{"instance": "templates/Loop.json"}]}})");
        content.Write("assets/Note.json", R"({"type": "TestNote"})");
        // The std::string is needed because two character pointers cannot be joined with +.
        content.Write("scenes/S.json", std::string(R"({"objects": [)") + c.entry + "]}");
        const ContentReport report = ValidateContentFolder(engine, content.Dir());
        std::vector<std::string> lines;
        for (const auto& p : report.problems) lines.push_back(p.ToString());
        // Only the presence of the line is checked, not that it is the sole problem. A failed case
        // does not stop the rest, and it prints its entry with the full report.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end())
            << c.entry << "\n" << FormatProblems(report.problems);
    }
}

}  // namespace
}  // namespace hb::test
