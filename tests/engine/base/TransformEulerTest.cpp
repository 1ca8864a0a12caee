// Turning a transform by reading its Euler angles, adding a degree and writing them back
// goes smoothly round a whole turn on every axis (the quaternion's own reading flips at 90
// degrees about x).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/base/Transform.h"
#include "engine/content/Copy.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

struct SpinCase {
    const char* name;
    int axis;
    bool world;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // its raw bytes.
    friend void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }
};

class Spinner : public Component {
public:
    int axis = 0;
    bool world = false;
    std::vector<float> readings;

protected:
    void OnFrame() override {
        Transform& t = GetTransform();
        Vector3 e = world ? t.EulerAngles() : t.LocalEulerAngles();
        // Recorded before the degree is added, so the first reading is 0 and the 360th is 359.
        readings.push_back(e[axis]);
        e[axis] += 1.0f;
        if (world) t.SetEulerAngles(e);
        else t.SetLocalEulerAngles(e);
    }
};

class TransformEulerTest : public EngineFixture, public ::testing::WithParamInterface<SpinCase> {};

// Reading i must be i degrees. At 91 about x the same facing can also be written as x 89 with the
// other two axes at 180, which would break the run.
TEST_P(TransformEulerTest, OneDegreeAFrameForAWholeTurn) {
    auto& spinner = Create("Spinner").AddComponent<Spinner>();
    spinner.axis = GetParam().axis;
    spinner.world = GetParam().world;
    Step(360);
    ASSERT_EQ(spinner.readings.size(), 360u);
    for (size_t i = 0; i < spinner.readings.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_NEAR(spinner.readings[i], static_cast<float>(i), 1e-3f);
    }
    const Transform& t = spinner.GetTransform();
    // The last frame wrote this value, so it is not among the readings: 360 has to stay 360 and
    // not wrap to 0.
    EXPECT_NEAR(t.LocalEulerAngles()[spinner.axis], 360.0f, 1e-3f);
    // A whole turn: facing where it started.
    EXPECT_NEAR(glm::dot(t.Forward(), math::kForward), 1.0f, 1e-4f);
    // Forward alone would miss a leftover turn about z, and up alone one about y.
    EXPECT_NEAR(glm::dot(t.Up(), math::kUp), 1.0f, 1e-4f);
}

class TransformEulerKeptTest : public EngineFixture {};

TEST_F(TransformEulerKeptTest, ARotationSetOtherwiseIsReadThroughTheQuaternion) {
    Transform& t = Create().GetTransform();
    t.SetLocalEulerAngles({0, 400, 0});
    EXPECT_NEAR(t.LocalEulerAngles().y, 400.0f, 1e-4f);
    // The 400 degrees set above must give way here; if they were kept, they would be read back
    // instead of 30.
    t.SetLocalRotation(math::Euler({0, 30, 0}));
    EXPECT_NEAR(t.LocalEulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(TransformEulerKeptTest, ACopyKeepsTheAnglesOfItsOriginal) {
    auto& original = Create("Original");
    // Beyond 90 degrees about x, so the copy cannot get 100 back from the rotation alone and has
    // to carry the angles over.
    original.GetTransform().SetLocalEulerAngles({100, 0, 0});
    SceneObject& copy = CopyOf(original);
    EXPECT_NEAR(copy.GetTransform().LocalEulerAngles().x, 100.0f, 1e-4f);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Axes, TransformEulerTest,
                         ::testing::Values(SpinCase{"X", 0, false}, SpinCase{"Y", 1, false}, SpinCase{"Z", 2, false},
                                           SpinCase{"WorldX", 0, true}, SpinCase{"WorldY", 1, true},
                                           SpinCase{"WorldZ", 2, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace hb::test
