// Navigation settings as content gives them: a value outside what a mesh build can honour
// refuses the scene as it loads, naming the field, and never crashes or stalls the load;
// the ends of every range load and build.
#include <string>

#include "engine/content/Content.h"
#include "engine/content/ContentValidator.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/nav/NavFixture.h"

namespace hb::test {
namespace {

// A floor 40 m (or `width`) across, an agent and the settings under test.
std::string FieldScene(const std::string& settings, int width = 40) {
    // The floor is sized through its transform's scale, with the same number along x and z.
    // `settings` is pasted in as the whole "fields" value, so it must be a JSON object; "{}" keeps
    // the defaults.
    const std::string w = std::to_string(width);
    return R"({"objects": [
        {"name": "Floor", "transform": {"position": [0, -0.25, 0], "scale": [)" + w + ", 0.5, " + w + R"(]},
         "components": [{"type": "BoxShape"}, {"type": "NavMeshSource"}]},
        {"name": "Navigation", "components": [{"type": "NavMeshSettings", "fields": )" +
           settings + R"(}]},
        {"name": "Walker", "components": [{"type": "PathAgent"}]}]})";
}

class NavSettingsContentTest : public NavFixture {
protected:
    // Writes a content folder with a single scene, installs it and loads the scene, in that order,
    // as the files must exist before they are read. The answer is returned rather than asserted,
    // unlike in NavFixture::LoadScene, because the refusal tests expect false.
    bool Load(const std::string& settings) {
        content.Write("scenes.json", R"({"scenes": ["Field"]})");
        content.Write("scenes/Field.json", FieldScene(settings));
        InstallContent(engine, content.Dir());
        return engine.Scenes().LoadSceneImmediately("Field");
    }
    TempContent content;
};

// `settings` is the JSON given to the scene, while `field` and `reason` are the two parts of the
// expected message that change from case to case.
struct OutOfRange {
    const char* name;
    const char* settings;
    const char* field;
    const char* reason;
};
std::ostream& operator<<(std::ostream& out, const OutOfRange& c) { return out << c.name; }

class NavSettingsRefusalTest : public NavSettingsContentTest, public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(NavSettingsRefusalTest, RefusesTheSceneNamingTheField) {
    const OutOfRange& c = GetParam();
    EXPECT_FALSE(Load(c.settings));
    // The message has to lead an author from the scene to its file, the object, the component and
    // the field, so the whole chain is compared and not just the reason.
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("[SCENE] Cannot load scene 'Field': scenes/Field.json: object "
                                                          "'Navigation', component 'NavMeshSettings', field '") +
                                                  c.field + "': " + c.reason))
        << (log.Lines().empty() ? "" : log.Lines().back().text);
    // The scene also holds a walker, so finding no agent shows that the refused load did not leave
    // it behind.
    EXPECT_EQ(engine.FindComponent<PathAgent>(), nullptr);
}

// Each case sets one field and leaves the others at their defaults, so the refusal can only come
// from that field. The messages print fractional fields in short form, 1e9 as 1e+09, and
// whole-number fields in full. The slope range is open at the top: 90 itself is refused, and the
// range-end case below uses 89.9.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavSettingsRefusalTest,
    ::testing::Values(
        OutOfRange{"HugeAgentRadius", R"({"agentRadius": 1e9})", "agentRadius",
                   "agentRadius is 1e+09: it must be from 0 to 5 metres"},
        OutOfRange{"VastAgentRadius", R"({"agentRadius": 1e30})", "agentRadius",
                   "agentRadius is 1e+30: it must be from 0 to 5 metres"},
        OutOfRange{"HugeAgentHeight", R"({"agentHeight": 1e9})", "agentHeight",
                   "agentHeight is 1e+09: it must be from 0.1 to 10 metres"},
        OutOfRange{"VastAgentMaxClimb", R"({"agentMaxClimb": 1e30})", "agentMaxClimb",
                   "agentMaxClimb is 1e+30: it must be from 0 to 5 metres"},
        OutOfRange{"HugePathQueue", R"({"pathQueueSize": 2000000000})", "pathQueueSize",
                   "pathQueueSize is 2000000000: it must be from 1 to 4096 requests"},
        OutOfRange{"TinyCells", R"({"cellSize": 0.0101})", "cellSize",
                   "cellSize is 0.0101: it must be from 0.1 to 10 metres"},
        OutOfRange{"WideTiles", R"({"tileSize": 300})", "tileSize", "tileSize is 300: it must be from 8 to 255 cells"},
        OutOfRange{"Upright", R"({"agentMaxSlope": 90})", "agentMaxSlope",
                   "agentMaxSlope is 90: it must be from 1 to below 90 degrees"},
        OutOfRange{"FreeFlyers", R"({"flyersOnlyCost": 0.5})", "flyersOnlyCost",
                   "flyersOnlyCost is 0.5: it must be from 1 to 1000 per metre"},
        OutOfRange{"EndlessSearch", R"({"iterationsPerUpdate": 2000000000})", "iterationsPerUpdate",
                   "iterationsPerUpdate is 2000000000: it must be from 1 to 65536 iterations"},
        OutOfRange{"EveryTileAtOnce", R"({"maxTileRebuildsPerFrame": 0})", "maxTileRebuildsPerFrame",
                   "maxTileRebuildsPerFrame is 0: it must be from 1 to 1024 tiles"}),
    [](const auto& test) { return std::string(test.param.name); });

// Needs no expected text, since every case must end the same way: loaded, built and with its agent
// on the mesh.
struct RangeEnd {
    const char* name;
    const char* settings;
};
std::ostream& operator<<(std::ostream& out, const RangeEnd& c) { return out << c.name; }

class NavSettingsRangeEndTest : public NavSettingsContentTest, public ::testing::WithParamInterface<RangeEnd> {};

TEST_P(NavSettingsRangeEndTest, LoadsAndBuilds) {
    ASSERT_TRUE(Load(GetParam().settings));
    // Checked before any frame runs: the mesh must be ready when the load returns. On failure the
    // last log line is shown, as it is likely to hold the reason.
    EXPECT_TRUE(World().IsBuilt()) << (log.Lines().empty() ? "" : log.Lines().back().text);
    PathAgent* walker = engine.FindComponent<PathAgent>();
    ASSERT_NE(walker, nullptr);
    Step();
    // The walker has no transform of its own and so stands at the middle of the floor. Even an
    // agent radius of 5 m leaves 30 of the 40 m there.
    EXPECT_TRUE(walker->IsOnNavMesh());
}

// All fields sit at an end of their range at once, so the limits must also work in combination.
// Finest cells with widest tiles give tiles of 255 * 0.1 = 25.5 m, so the 40 m floor needs more
// than one. Coarsest cells with narrowest tiles give 8 * 10 = 80 m, so a single tile could hold
// all of it, only four cells across.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavSettingsRangeEndTest,
    ::testing::Values(RangeEnd{"FinestCellsLargestAgentWidestTiles",
                               R"({"cellSize": 0.1, "cellHeight": 0.05, "agentRadius": 5, "agentHeight": 10,
                                   "agentMaxClimb": 5, "agentMaxSlope": 89.9, "tileSize": 255, "walkableCost": 1000,
                                   "flyersOnlyCost": 1000, "maxAgents": 4096, "maxObstacles": 32767,
                                   "pathQueueSize": 4096, "iterationsPerUpdate": 65536, "maxSearchNodes": 65535,
                                   "maxTileRebuildsPerFrame": 1024})"},
                      RangeEnd{"CoarsestCellsSmallestAgentNarrowestTiles",
                               R"({"cellSize": 10, "cellHeight": 1, "agentRadius": 0, "agentHeight": 0.1,
                                   "agentMaxClimb": 0, "agentMaxSlope": 1, "tileSize": 8, "walkableCost": 1,
                                   "flyersOnlyCost": 1, "maxAgents": 1, "maxObstacles": 1, "pathQueueSize": 1,
                                   "iterationsPerUpdate": 1, "maxSearchNodes": 16, "maxTileRebuildsPerFrame": 1})"}),
    [](const auto& test) { return std::string(test.param.name); });

// What only a build can tell, the validator learns by building each scene's mesh as
// loading it would.
TEST_F(NavSettingsContentTest, TheValidatorReportsAMeshThatCannotBeBuilt) {
    // One scene that builds and two that do not. The good one comes first and must add nothing to
    // the report.
    content.Write("scenes.json", R"({"scenes": ["Field", "Wide", "Bare"]})");
    content.Write("scenes/Field.json", FieldScene("{}"));
    // Every field here is within its range. Only the floor's size is the trouble: 2000 m over
    // tiles of 48 * 0.3 = 14.4 m makes 139 tiles a side, or 19321 in all.
    content.Write("scenes/Wide.json", FieldScene("{}", 2000));
    // An agent with no floor and no settings object: the agent alone is enough for the validator
    // to try a mesh.
    content.Write("scenes/Bare.json", R"({"objects": [{"name": "Walker", "components": [{"type": "PathAgent"}]}]})");
    const ContentReport report = ValidateContentFolder(engine, content.Dir());
    std::vector<std::string> lines;
    for (const auto& p : report.problems) lines.push_back(p.ToString());
    // The whole list is compared, so an extra problem or another order fails as well. The first
    // entry names the settings object, where the cure lies; the second names only the file,
    // because that scene has no such object.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "scenes/Wide.json: object 'Navigation', component 'NavMeshSettings': the navigation mesh cannot "
                         "be built: the walkable geometry spans 139 by 139 tiles (48 cells of 0.3 m), more than the 4096 "
                         "a mesh holds: raise cellSize or tileSize",
                         "scenes/Bare.json: the navigation mesh cannot be built: no walkable geometry",
                     }));
}

}  // namespace
}  // namespace hb::test
