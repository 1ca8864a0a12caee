// The content check counts the stars of every checkpoint level: exactly three.
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/content/ContentValidator.h"
#include "engine/scene/Engine.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDataDirectory.h"

namespace hb::test {
namespace {

// Writes a tiny content folder with one checkpoint level, runs the content validator on it and
// compares the problems it reports. Each case gives a number of stars and the exact message
// expected, if there is one. The level's monitor and its stars name the same set asset, and that
// is how the stars are tied to the level. Nothing is loaded as a running scene.
struct StarsCase {
    const char* name;
    int stars;
    const char* problem;  // empty: none
};

// Lets the test framework print a case by its name when it fails.
std::ostream& operator<<(std::ostream& out, const StarsCase& c) { return out << c.name; }

class StarCountCheckTest : public ::testing::TestWithParam<StarsCase> {
protected:
    void Write(const std::string& file, const nlohmann::json& value) {
        // The files lie in subfolders such as "scenes", which must exist before a stream can
        // create a file there.
        std::filesystem::create_directories(std::filesystem::path(folder.File(file)).parent_path());
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the validator reads it.
        std::ofstream(folder.File(file)) << value.dump();
    }
    TempDataDirectory folder;
};

TEST_P(StarCountCheckTest, ACheckpointLevelHoldsExactlyThreeStars) {
    // One reference used for both fields: stars that named another set would not belong to this
    // monitor.
    const nlohmann::json set = {{"asset", "assets/Stars.json"}};
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Level"}, {"components", {{{"type", "ThingMonitor"}, {"fields", {{"StarSet", set}}}}}}});
    for (int i = 0; i < GetParam().stars; ++i)
        objects.push_back({{"name", "Star" + std::to_string(i)},
                           {"components", {{{"type", "Star"}, {"fields", {{"RuntimeSet", set}}}}}}});
    Write("scenes.json", {{"scenes", {"Course"}}});
    Write("scenes/Course.json", {{"objects", objects}});
    Write("assets/Stars.json", {{"type", "StarsRuntimeSet"}});

    Log::SetConsoleEnabled(false);
    Engine engine;
    const ContentReport report = ValidateContentFolder(engine, folder.Path());
    // Switched back on before the checks, since a failing ASSERT returns at once and would leave
    // the console silent for later tests.
    Log::SetConsoleEnabled(true);
    if (std::string(GetParam().problem).empty()) {
        EXPECT_TRUE(report.problems.empty()) << FormatProblems(report.problems);
    } else {
        // Must be fatal, because the next check reads the first entry.
        ASSERT_EQ(report.problems.size(), 1u) << FormatProblems(report.problems);
        EXPECT_EQ(report.problems[0].ToString(), GetParam().problem);
    }
}

// One star too few and one too many, so that a check for a mere minimum or maximum would fail a
// case.
INSTANTIATE_TEST_SUITE_P(
    Stars, StarCountCheckTest,
    ::testing::Values(StarsCase{"Three", 3, ""},
                      StarsCase{"Two", 2,
                                "scenes/Course.json: object 'Level', component 'ThingMonitor', field 'StarSet': "
                                "a checkpoint level holds exactly three stars; this one holds 2"},
                      StarsCase{"Four", 4,
                                "scenes/Course.json: object 'Level', component 'ThingMonitor', field 'StarSet': "
                                "a checkpoint level holds exactly three stars; this one holds 4"}),
    CaseName());

}  // namespace
}  // namespace hb::test
