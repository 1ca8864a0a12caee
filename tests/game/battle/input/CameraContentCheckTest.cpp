// Camera rigs the validator refuses: no zoom range, a range turned round, a damping that is
// no logarithm base, no zoomed angle. A sound rig passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentValidator.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

// One rig and the complete list of problem lines it must give; an empty list means the rig passes.
struct CameraCheckCase {
    const char* name;
    // Members of a JSON object without the braces; the test splices them between the braces of
    // "fields".
    const char* rigFields;
    std::vector<std::string> expected;
};

// Lets googletest print a failing case by its name in place of its raw bytes.
std::ostream& operator<<(std::ostream& out, const CameraCheckCase& c) { return out << c.name; }

// Shared start of the expected lines. Lines are compared whole, so the path, object, component and
// field are checked along with the message.
constexpr const char* kWhere = "scenes/S.json: object 'Eye', component 'CameraRig', field ";

// DampingOfBaseOne leaves its zoom limits out and must still draw just one line, so the default
// limits have to form a sound range. In the last case null counts like a missing angle, and both
// faults are listed, the range first: the check goes on after its first find.
const CameraCheckCase kCameraCases[] = {
    {"SoundRigPasses", R"("nearestZoom": 22, "furthestZoom": 64, "zoomedCamAngle": {"ref": "Eye/Steep"})", {}},
    {"NearestEqualsFurthest", R"("nearestZoom": 30, "furthestZoom": 30, "zoomedCamAngle": {"ref": "Eye/Steep"})",
     {std::string(kWhere) +
      "'furthestZoom': the nearest and the furthest zoom are both 30: a rig needs a zoom range to turn its view across"}},
    {"RangeTurnedRound", R"("nearestZoom": 40, "furthestZoom": 12.5, "zoomedCamAngle": {"ref": "Eye/Steep"})",
     {std::string(kWhere) + "'furthestZoom': the furthest zoom 12.5 is nearer than the nearest zoom 40"}},
    {"DampingOfBaseOne", R"("zoomLogFactor": 1, "zoomedCamAngle": {"ref": "Eye/Steep"})",
     {std::string(kWhere) + "'zoomLogFactor': the overshoot damping is a logarithm base and must be above 1"}},
    {"NoZoomedAngle", R"("nearestZoom": 15, "furthestZoom": 40)",
     {std::string(kWhere) +
      "'zoomedCamAngle': no zoomed camera angle is set: the rig takes its view at the nearest zoom from it"}},
    {"NoRangeAndNoAngle", R"("nearestZoom": 15, "furthestZoom": 15, "zoomedCamAngle": null)",
     {std::string(kWhere) +
          "'furthestZoom': the nearest and the furthest zoom are both 15: a rig needs a zoom range to turn its view across",
      std::string(kWhere) +
          "'zoomedCamAngle': no zoomed camera angle is set: the rig takes its view at the nearest zoom from it"}},
};

class CameraContentCheckTest : public EngineFixture, public ::testing::WithParamInterface<CameraCheckCase> {};

TEST_P(CameraContentCheckTest, TheValidatorNamesEachFaultOfTheRig) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": ["S"]})");
    // The child Steep is there for the reference "Eye/Steep" to point at.
    content.Write("scenes/S.json", std::string(R"({"objects": [{"name": "Eye", "components": [{"type": "Camera"},
        {"type": "CameraRig", "fields": {)") + GetParam().rigFields + R"(}}], "children": [{"name": "Steep"}]}]})");
    const ContentReport report = ValidateContentFolder(engine, content.Dir());
    std::vector<std::string> lines;
    for (const ContentProblem& p : report.problems) lines.push_back(p.ToString());
    // Comparing whole lists also catches a surplus line or a changed order.
    EXPECT_EQ(lines, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(CameraRigs, CameraContentCheckTest, ::testing::ValuesIn(kCameraCases), CaseName());

}  // namespace
}  // namespace hb::test
