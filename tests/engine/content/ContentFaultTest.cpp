// Content files that are not what a designer would write: numbers beyond a double's
// range, NUL bytes, nesting deep enough to exhaust a recursive reader, files far too
// large. Each is refused with its file (and where it applies line and column); nothing
// aborts and nothing is built.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentDocument.h"
#include "engine/content/ContentValidator.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

// Puts the given fields on a single TestLinker. The text before them is 75 characters long, so in
// {"count": 7E777} the number starts at column 86, the position that the expected messages name.
std::string Linker(const std::string& fields) {
    return R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "fields": )" + fields + "}]}]}";
}

// `depth` objects, each the only child of the one before.
std::string NestedChildren(int depth) {
    // The outer object and its list are two levels, and each child adds two more. With 15000
    // children the 127th one's list is level 2 + 2 * 127 = 256, so the next brace is refused, at
    // column 13 + 127 * 27 + 1 = 3443.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "A", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// A scene's text, with the whole message expected for it.
struct FaultCase {
    const char* name;
    std::string scene;
    const char* expected;
};

// Lets a failing case print its name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const FaultCase& c) { return out << c.name; }

// The NUL is appended as a char to a std::string, because a C string would end at it. Numbers too
// large for a double fail while the JSON is parsed and are reported by line and column. 1e39 and
// the large whole numbers parse well enough and fail only against their field, so those messages
// name object, component and field. 18446744073709551615 is 2^64 - 1, which would turn into -1 if
// it were simply cast to a signed type.
const FaultCase kFaults[] = {
    {"NumberBeyondADoublesRange", Linker(R"({"count": 7E777})"),
     "scenes/S.json: malformed JSON at line 1, column 86: number overflow parsing '7E777'"},
    {"NulByteBeforeMoreText", std::string(R"({"objects": []})") + '\0' + R"({"objects": [{"name": 3}]})",
     "scenes/S.json: malformed JSON at line 1, column 16: a NUL byte; JSON text may not contain one"},
    {"NulByteInsideAString", std::string(R"({"objects": [{"name": "A)") + '\0' + R"("}]})",
     "scenes/S.json: malformed JSON at line 1, column 25: a NUL byte; JSON text may not contain one"},
    {"FifteenThousandNestedChildren", NestedChildren(15000),
     "scenes/S.json: malformed JSON at line 1, column 3443: lists and objects nested more than 256 deep"},
    {"FloatBeyondAFloatsRange", Linker(R"({"stats": {"speed": 1e39}})"),
     "scenes/S.json: object 'A', component 'TestLinker', field 'stats.speed': number out of range for a 32-bit float"},
    {"WholeNumberAboveEverySignedRange", Linker(R"({"count": 18446744073709551615})"),
     "scenes/S.json: object 'A', component 'TestLinker', field 'count': number out of range (-2147483648 to 2147483647)"},
    {"WholeNumberJustPastItsField", Linker(R"({"count": 2147483648})"),
     "scenes/S.json: object 'A', component 'TestLinker', field 'count': number out of range (-2147483648 to 2147483647)"},
};

// Serves the parameterized test and the plain ones below; the plain ones have no parameter and
// must not call GetParam.
class ContentFaultTest : public EngineFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ContentFaultTest, IsRefusedWithItsFileAndPosition) {
    const FaultCase& c = GetParam();
    TempContent content;
    content.Write("scenes/S.json", c.scene);
    ContentIndex index(content.Dir());
    index.Require("scenes/S.json", DocumentKind::Scene);
    // Exactly one problem: a fault must not set off further messages.
    ASSERT_EQ(index.Problems().size(), 1u) << FormatProblems(index.Problems());
    EXPECT_EQ(index.Problems().front().ToString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(EveryFault, ContentFaultTest, ::testing::ValuesIn(kFaults), CaseName());

TEST_F(ContentFaultTest, NestingUpToTheLimitIsRead) {
    // 127 objects below the list of roots make 255 levels of lists and objects.
    TempContent content;
    content.Write("scenes/S.json", NestedChildren(127));
    ContentIndex index(content.Dir());
    ASSERT_NE(index.Require("scenes/S.json", DocumentKind::Scene), nullptr) << FormatProblems(index.Problems());
    // The scene has a single root, so a count of 127 shows that this list holds the objects of
    // every depth.
    EXPECT_EQ(index.Find("scenes/S.json")->objects.size(), 127u);
}

TEST_F(ContentFaultTest, AFileOverTheSizeLimitIsRefusedUnread) {
    TempContent content;
    // A lone brace is malformed JSON too, so a single problem about the size shows that the text
    // never reached the parser.
    content.Write("scenes/S.json", "{");
    // Sparse: the size is what is checked, before anything is read.
    std::filesystem::resize_file(content.Dir() + "/scenes/S.json", k_MaxContentFileBytes + 1);
    ContentIndex index(content.Dir());
    EXPECT_EQ(index.Require("scenes/S.json", DocumentKind::Scene), nullptr);
    ASSERT_EQ(index.Problems().size(), 1u);
    EXPECT_EQ(index.Problems().front().ToString(),
              "scenes/S.json: refused: the file has 16777217 bytes, more than the 16 MiB allowed");
}

// The bad asset is reported twice, once for its own text and once at the field that refers to it.
// No other file mentions the template, so it is found by going through the folder. The comparison
// also fixes the order of the problems, which here runs by file path.
TEST_F(ContentFaultTest, TheValidatorNamesEveryBadFileAndGoesOn) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": ["S"]})");
    content.Write("scenes/S.json", Linker(R"({"data": {"asset": "assets/n.json"}})"));
    content.Write("assets/n.json", "{\"type\": \"TestNote\",\n \"fields\": {\"number\": -7E777}}");
    content.Write("templates/T.json", std::string(R"({"object": {"name": "T"}})") + '\0' + "[");
    const ContentReport report = ValidateContentFolder(engine, content.Dir());
    std::vector<std::string> lines;
    for (const auto& p : report.problems) lines.push_back(p.ToString());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "assets/n.json: malformed JSON at line 2, column 23: number overflow parsing '-7E777'",
                         "scenes/S.json: object 'A', component 'TestLinker', field 'data': dangling reference: "
                         "'assets/n.json' is not valid JSON",
                         "templates/T.json: malformed JSON at line 1, column 26: a NUL byte; JSON text may not contain one",
                     }));
}

// The same kind of fault met through the running engine: the load returns false and logs the
// message with its position, and the engine can still take a step afterwards.
TEST_F(ContentFaultTest, ASceneWithANumberBeyondRangeIsNotLoadedAndTheGameGoesOn) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": ["S"]})");
    content.Write("scenes/S.json", Linker(R"({"count": 1e400})"));
    InstallContent(engine, content.Dir());
    EXPECT_FALSE(engine.Scenes().LoadSceneImmediately("S"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[SCENE] Cannot load scene 'S': scenes/S.json: malformed JSON at line 1, "
                                              "column 86: number overflow parsing '1e400'"))
        << ::testing::PrintToString(log.Texts(LogLevel::Error));
    Step(1);
}

}  // namespace
}  // namespace hb::test
