/*
 * Checks how a camera's planes and per-layer cull distances are picked from a list of settings by
 * quality level. OnCamera() builds a camera with the component and its settings, and one Step
 * applies them. The results are read in two places: the fields of the camera and the float array
 * published to the shaders. The last test leaves the running component aside and checks that
 * content validation refuses a distance list of the wrong length.
 */
#include "game/world/LayerCullDistances.h"

#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/content/ContentValidator.h"
#include "engine/graphics/ShaderGlobals.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

class LayerCullDistancesTest : public EngineFixture {
protected:
    // The shader globals are static and outlive a test. They are cleared on both sides because two
    // tests expect the published array to be empty.
    LayerCullDistancesTest() { ShaderGlobals::Clear(); }
    ~LayerCullDistancesTest() override { ShaderGlobals::Clear(); }

    // Just the first and last of the 32 distances are filled in, the last with twice the value of
    // the first. The layers between them keep their default, which is seen as 0 in the published
    // array.
    static QualitySpecificSettings Setting(int minimum, float nearPlane, float farPlane, float firstDistance) {
        QualitySpecificSettings s;
        s.minimumQualitySetting = minimum;
        s.nearPlane = nearPlane;
        s.farPlane = farPlane;
        s.distances[0] = firstDistance;
        s.distances[31] = firstDistance * 2;
        return s;
    }
    LayerCullDistances& OnCamera(std::vector<QualitySpecificSettings> settings) {
        SceneObject& o = Create("Camera");
        // The settings must be in the component before the object is switched on, so it is
        // assembled while inactive.
        o.SetActive(false);
        camera = &o.AddComponent<Camera>();
        auto& cull = o.AddComponent<LayerCullDistances>();
        cull.settings = std::move(settings);
        o.SetActive(true);
        return cull;
    }
    Camera* camera = nullptr;
};

// The finest level here is 2: of minimums 0, 2 and 2 the first 2 wins.
TEST_F(LayerCullDistancesTest, TheHighestQualifyingMinimumWinsAndTheFirstOfEquals) {
    QualitySettings::SetLevel(2);
    auto& cull = OnCamera({Setting(0, 0.3f, 100, 10), Setting(2, 0.5f, 500, 50), Setting(2, 1, 900, 90)});
    Step();
    EXPECT_EQ(cull.pickedSetting, 1);
    EXPECT_FLOAT_EQ(camera->farPlane, 500);
    EXPECT_FLOAT_EQ(camera->nearPlane, 0.5f);
    EXPECT_FLOAT_EQ(camera->layerCullDistances[0], 50);
    EXPECT_TRUE(camera->sphericalLayerCulling);
    const auto& published = ShaderGlobals::GetFloatArray("_LayerCullDistances");
    ASSERT_EQ(published.size(), 32u);
    // Published values are shares of the depth between the planes: 500 - 0.5 = 499.5, so 50
    // becomes about 0.1 and the last layer's 100 about 0.2.
    EXPECT_FLOAT_EQ(published[0], 50 / 499.5f);
    EXPECT_FLOAT_EQ(published[31], 100 / 499.5f);
    EXPECT_FLOAT_EQ(published[5], 0);
}

TEST_F(LayerCullDistancesTest, WhenNothingQualifiesTheFirstEntryIsUsed) {
    // Level 0 is below both minimums, 1 and 2, so the choice falls back to index 0 instead of
    // leaving the camera alone.
    QualitySettings::SetLevel(0);
    auto& cull = OnCamera({Setting(1, 0.3f, 200, 20), Setting(2, 0.5f, 500, 50)});
    Step();
    EXPECT_EQ(cull.pickedSetting, 0);
    EXPECT_FLOAT_EQ(camera->farPlane, 200);
}

TEST_F(LayerCullDistancesTest, WithoutSettingsNothingChanges) {
    OnCamera({});
    Step();
    // 1000 is the far plane the camera has when nobody has changed it.
    EXPECT_FLOAT_EQ(camera->farPlane, 1000);
    EXPECT_FALSE(camera->sphericalLayerCulling);
    EXPECT_TRUE(ShaderGlobals::GetFloatArray("_LayerCullDistances").empty());
}

TEST_F(LayerCullDistancesTest, AFarPlaneNotBeyondTheNearPlaneIsWarnedAboutAndPublishesNothing) {
    // Equal planes leave a depth of 5 - 5 = 0, which the published shares would be divided by. The
    // setting is dropped as a whole, so the camera keeps its far plane too.
    OnCamera({Setting(0, 5, 5, 10)});
    Step();
    EXPECT_FLOAT_EQ(camera->farPlane, 1000);
    EXPECT_TRUE(ShaderGlobals::GetFloatArray("_LayerCullDistances").empty());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "has its far plane (5) not beyond its near plane (5)"));
}

TEST_F(LayerCullDistancesTest, ContentMustGiveADistanceForEachOfThe32Layers) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": ["S"]})");
    content.Write("scenes/S.json", R"({"objects": [{"name": "Eye", "components": [{"type": "Camera"},
        {"type": "LayerCullDistances", "fields": {"settings": [{"distances": [10, 20, 30]}]}}]}]})");
    const ContentReport report = ValidateContentFolder(engine, content.Dir());
    // Exactly one problem is expected: the short list is reported once as a whole, not once for
    // each missing value.
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems.front().ToString(),
              "scenes/S.json: object 'Eye', component 'LayerCullDistances', field 'settings[0].distances': "
              "expected a list of 32 values");
}

}  // namespace
}  // namespace hb::test
