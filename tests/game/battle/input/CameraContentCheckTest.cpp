// Camera rigs the validator refuses: no zoom range, a range turned round, a damping that is
// no logarithm base, no zoomed angle, a camera placed away from its furthest zoom while
// nothing sets an opening zoom. A sound rig passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentValidator.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

// One rig and the problems it must raise. The first strings are pieces of JSON pasted into a
// scene, and an empty expected list means the rig passes. The list is compared whole, so its order
// counts too.
struct CameraCheckCase {
    const char* name;
    const char* rigFields;
    std::vector<std::string> expected;
    // The camera's placement and its opening state, when the case needs them.
    const char* transform = nullptr;
    // The startZoomMode of a CameraInitialState component; null leaves that component out of the
    // scene altogether.
    const char* openingZoom = nullptr;
};

// GoogleTest prints a failing parameter through this operator, so a report shows the case name and
// not the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CameraCheckCase& c) { return out << c.name; }

// The file, object and component named here must match the scene the test writes, or no expected
// line can agree.
constexpr const char* kWhere = "scenes/S.json: object 'Eye', component 'CameraRig', field ";

// Rows that omit the zoom limits rely on the rig's defaults being a valid range, as their expected
// lists mention no range problem. A logarithm to base 1 would divide by ln 1 = 0, hence the
// damping rule. NoRangeAndNoAngle shows that one problem does not hide the next. In the placed
// rows the exact distance is 42.426, so a furthest zoom of 42.43 passes within rounding while 64
// does not; the last row keeps that mismatch but names an opening zoom, which lifts the demand.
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
    // Looking down at 45 degrees from a height of 30: the floor point ahead is 30 x sqrt 2 away.
    {"PlacedAtTheFurthestZoomPasses", R"("nearestZoom": 22, "furthestZoom": 42.43, "zoomedCamAngle": {"ref": "Eye/Steep"})",
     {}, R"({"position": [0, 30, -30], "rotation": [45, 0, 0]})"},
    {"PlacedNearerThanTheFurthestZoom", R"("nearestZoom": 22, "furthestZoom": 64, "zoomedCamAngle": {"ref": "Eye/Steep"})",
     {std::string(kWhere) + "'furthestZoom': the camera as placed stands 42.43 from the floor point it looks at, "
                            "not at the furthest zoom 64: the rig opens there as its far view, so the first pan or zoom turns it"},
     R"({"position": [0, 30, -30], "rotation": [45, 0, 0]})"},
    {"PlacedAnywhereWithAnOpeningZoomPasses", R"("nearestZoom": 22, "furthestZoom": 64, "zoomedCamAngle": {"ref": "Eye/Steep"})",
     {}, R"({"position": [0, 30, -30], "rotation": [45, 0, 0]})", "FurthestZoom"},
};

class CameraContentCheckTest : public EngineFixture, public ::testing::WithParamInterface<CameraCheckCase> {};

// Builds a one-object scene from the row's pieces, validates the folder and compares the report
// line by line. The steps only paste text, so a malformed piece shows up as a different report and
// not as a compile error.
TEST_P(CameraContentCheckTest, TheValidatorNamesEachFaultOfTheRig) {
    TempContent content;
    // The index lists the scene S, whose file is written below.
    content.Write("scenes.json", R"({"scenes": ["S"]})");
    const CameraCheckCase& c = GetParam();
    // The piece carries its own trailing comma because "components" follows it. When there is no
    // placement it is empty, and the JSON stays well formed.
    const std::string transform = c.transform ? std::string(R"("transform": )") + c.transform + "," : "";
    // Here the comma leads, as the component is appended after the CameraRig entry in the list.
    const std::string opening =
        c.openingZoom ? std::string(R"(, {"type": "CameraInitialState", "fields": {"startZoomMode": ")") + c.openingZoom + "\"}}" : "";
    // The child Steep is written for each row, so the reference Eye/Steep has a target and a
    // missing angle can come only from the row's own fields.
    content.Write("scenes/S.json", std::string(R"({"objects": [{"name": "Eye", )") + transform +
                                       R"("components": [{"type": "Camera"}, {"type": "CameraRig", "fields": {)" + c.rigFields +
                                       "}}" + opening + R"(], "children": [{"name": "Steep"}]}]})");
    const ContentReport report = ValidateContentFolder(engine, content.Dir());
    std::vector<std::string> lines;
    for (const ContentProblem& p : report.problems) lines.push_back(p.ToString());
    // Comparing the full lists catches an extra, a missing or a reordered problem alike.
    EXPECT_EQ(lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(CameraRigs, CameraContentCheckTest, ::testing::ValuesIn(kCameraCases), CaseName());

}  // namespace
}  // namespace hb::test
