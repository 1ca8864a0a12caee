// The rules types register on their authored values (TypeBuilder::Check, CheckArgument)
// run in the loader, so the validator, which loads the same way, reports what the game
// would refuse, with file, object, component and field. Every type with a rule has a
// case here: a value its rule refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/content/ContentValidator.h"
#include "engine/content/TypeRegistry.h"
#include "tests/engine/content/ContentFixture.h"

namespace hb::test {
namespace {

// One case: the content files to write, and the single problem text the validator must give for
// them.
struct RefusedValue {
    const char* type;  // the registered type whose rule refuses
    // File text by path inside the content folder. A path the test has already written is
    // replaced.
    std::map<std::string, std::string> files;
    const char* problem;
};
// Lets GoogleTest print a case as its type name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const RefusedValue& c) { return out << c.type; }

// Wraps one object's JSON into a whole scene, so a case spells out just the object under test.
std::string OneObjectScene(const std::string& object) { return R"({"objects": [)" + object + "]}"; }

// Each case breaks one rule only; OtherGames, for example, pairs a refused Android link with an
// acceptable iOS one. For UrlOpen the rule sits on a method's argument, so the problem is reported
// on the Button whose onClick passes it. The OtherGames text needs the raw string delimiter j
// because its value contains a closing parenthesis followed by a quote, which would end a plain
// raw string early.
const RefusedValue k_Cases[] = {
    {"NavMeshSettings",
     {{"scenes/A.json",
       OneObjectScene(R"({"name": "Navigation", "components": [{"type": "NavMeshSettings", "fields": {"tileSize": 300}}]})")}},
     "scenes/A.json: object 'Navigation', component 'NavMeshSettings', field 'tileSize': tileSize is 300: it must be "
     "from 8 to 255 cells"},
    {"SocialNetworksButton",
     {{"scenes/A.json", OneObjectScene(R"({"name": "News", "components": [{"type": "SocialNetworksButton",
          "fields": {"LinkOfTheSocialMedia": "file:///etc/passwd"}}]})")}},
     "scenes/A.json: object 'News', component 'SocialNetworksButton', field 'LinkOfTheSocialMedia': only absolute http "
     "and https links of printable characters are opened"},
    {"OtherGames",
     {{"scenes/A.json", OneObjectScene(R"j({"name": "Tile", "components": [{"type": "OtherGames",
          "fields": {"GameUrlAndroid": "javascript:alert(1)", "GameUrlIOS": "https://games.example.org/x"}}]})j")}},
     "scenes/A.json: object 'Tile', component 'OtherGames', field 'GameUrlAndroid': only absolute http and https links "
     "of printable characters are opened"},
    {"UrlOpen",
     {{"scenes/A.json", OneObjectScene(R"({"name": "Follow", "components": [{"type": "UrlOpen"}, {"type": "Button",
          "fields": {"onClick": [{"target": {"ref": "Follow", "component": "UrlOpen"}, "method": "OpenUrl",
                                  "argument": "file:///etc/passwd"}]}}]})")}},
     "scenes/A.json: object 'Follow', component 'Button', field 'onClick[0].argument': only absolute http and https "
     "links of printable characters are opened"},
    {"TestNote",
     {{"assets/n.json", R"({"type": "TestNote", "fields": {"number": -1}})"}},
     "assets/n.json: field 'number': a note's number is never negative"},
};

class TypeRulesTest : public EngineFixture, public ::testing::WithParamInterface<RefusedValue> {};

TEST_P(TypeRulesTest, TheValidatorReportsWhatTheRuleRefuses) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": ["A"]})");
    // An empty scene A, so that the scene list names a file that exists even when a case, such as
    // TestNote, writes only an asset.
    content.Write("scenes/A.json", R"({"objects": []})");
    for (const auto& [file, text] : GetParam().files) content.Write(file, text);
    const ContentReport report = ValidateContentFolder(engine, content.Dir());
    // Exactly one problem: a second would mean the case's content is faulty in some other way too.
    // The ASSERT also guards the front() call below.
    ASSERT_EQ(report.problems.size(), 1u) << FormatProblems(report.problems);
    EXPECT_EQ(report.problems.front().ToString(), GetParam().problem);
}

// The type name becomes the test's name, so it has to be unique in k_Cases and made of characters
// GoogleTest accepts. A second case for the same type would need another naming scheme.
INSTANTIATE_TEST_SUITE_P(Cases, TypeRulesTest, ::testing::ValuesIn(k_Cases),
                         [](const auto& test) { return std::string(test.param.type); });

// Works from the registry to the cases: a newly registered rule fails here until k_Cases gets a
// value for it.
TEST(TypeRulesCoverageTest, EveryTypeWithARuleHasACase) {
    for (const TypeInfo* type : TypeRegistry::Instance().All()) {
        // Either kind of rule counts: a check on the type itself, or a method that checks its
        // argument.
        const bool hasRule = !type->checks.empty() || std::any_of(type->methods.begin(), type->methods.end(),
                                                                  [](const MethodInfo& m) { return m.checksArgument; });
        if (!hasRule) continue;
        const bool covered = std::any_of(std::begin(k_Cases), std::end(k_Cases),
                                         [&](const RefusedValue& c) { return c.type == type->name; });
        // EXPECT lets the loop go on, so one run lists all the types still lacking a case.
        EXPECT_TRUE(covered) << type->name << " registers a rule but TypeRulesTest has no value it refuses";
    }
}

}  // namespace
}  // namespace hb::test
