/*
 * Checks timelines written as JSON content, from loading to playing. One authored valley,
 * kSunrise, is used as a template, as a background-loaded scene and as the source of a copy, and
 * each time the tracks must bind to the lights of their own valley. The refusal cases go through
 * the content validator instead and compare its whole message, including the path to the wrong
 * field.
 */
#include <ostream>
#include <gtest/gtest.h>

#include <ostream>


#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/Copy.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/timeline/TestTracks.h"

namespace hb::test {
namespace {

// A sunrise: the light eases up from its own intensity to 3 and holds; a jump track
// without a binding sits beside it.
constexpr const char* kSunrise = R"({"object": {"name": "Valley", "children": [
  {"name": "Sun", "components": [{"type": "Light", "fields": {"intensity": 1}}]},
  {"name": "Moon", "components": [{"type": "Light", "fields": {"intensity": 0.25}}]},
  {"name": "Intro", "components": [{"type": "TimelineDirector", "fields": {
    "playOnStart": true, "wrapMode": "Hold",
    "tracks": [
      {"type": "IntensityTrack", "fields": {
        "name": "Sunrise", "binding": {"ref": "Valley/Sun", "component": "Light"},
        "markers": [{"label": "up", "time": 2}],
        "clips": [{"displayName": "rise", "start": 0, "duration": 2, "easeIn": 2, "postExtrapolation": "Hold",
                   "template": {"intensity": 3}},
                  {"start": 8, "duration": 1, "template": {"source": {"ref": "Valley/Moon", "component": "Light"}}}]}},
      {"type": "JumpTrack", "fields": {"name": "Time", "clips": [{"start": 5, "duration": 1, "template": {"pause": true}}]}}
    ]}}]}
]}})";

// Each test gets its own content folder with the valley template and an empty scene list. A test
// that needs a scene rewrites the list before it installs the content.
class TimelineContentTest : public EngineFixture {
protected:
    TimelineContentTest() {
        content.Write("scenes.json", R"({"scenes": []})");
        content.Write("templates/Valley.json", kSunrise);
    }
    TempContent content;
};

TEST_F(TimelineContentTest, AuthoredTimelinePlaysOnStart) {
    ContentLibrary& library = InstallContent(engine, content.Dir());
    SceneObject& valley = CopyOf(library.LoadTemplate("templates/Valley.json"));
    auto* director = valley.Find("Intro")->GetComponent<TimelineDirector>();
    auto* sun = valley.Find("Sun")->GetComponent<Light>();
    ASSERT_NE(director, nullptr);
    ASSERT_EQ(director->tracks.size(), 2u);
    // The second clip ends last, at 8 + 1 = 9 s; the jump track is over at 6 s.
    EXPECT_DOUBLE_EQ(director->Duration(), 9);
    EXPECT_EQ(director->FindMarker("up"), 2);
    EXPECT_EQ(director->tracks[0]->ClipAt(0).displayName, "rise");
    Step(51);  // the first frame at 0, then 1 s
    EXPECT_EQ(director->State(), TimelineState::Playing);
    // At 1 s the 2 s ease-in gives a weight of 0.5, and the light's own intensity of 1 fills the
    // rest, which makes 2.
    EXPECT_NEAR(sun->intensity, 0.5f * 3 + 0.5f * 1, 1e-4f);
    // This reaches 3 s, past the clip's end at 2 s and before the next one at 8 s, so only the
    // hold after the clip can keep the light at 3.
    Step(100);
    EXPECT_FLOAT_EQ(sun->intensity, 3);  // held after the clip
}

TEST_F(TimelineContentTest, SceneLoadedInTheBackgroundBindsItsObjects) {
    // Cuts off the leading {"object": wrapper; the last closing brace, which belongs to it, is
    // dropped two lines below. What remains is the bare valley object, fit for a scene's list of
    // objects.
    const std::string object = std::string(kSunrise).substr(std::string(R"({"object": )").size());
    content.Write("scenes.json", R"({"scenes": ["Valley"]})");
    content.Write("scenes/Valley.json", R"({"objects": [)" + object.substr(0, object.size() - 1) + "]}");
    InstallContent(engine, content.Dir());
    auto op = engine.Scenes().LoadSceneAsync("Valley");
    ASSERT_NE(op, nullptr);
    // The files are read and checked on a worker thread: each frame waits for it.
    for (int i = 0; i < 5000 && !op->IsDone(); ++i) {
        Step();
        engine.Scenes().WaitForBackgroundWork();
    }
    ASSERT_TRUE(op->IsDone());
    Step();
    SceneObject* valley = ActiveScene().Find("Valley");
    ASSERT_NE(valley, nullptr);
    auto* director = valley->Find("Intro")->GetComponent<TimelineDirector>();
    // The references are written as paths, so this shows they were resolved to the objects of the
    // loaded scene.
    EXPECT_EQ(director->tracks[0]->binding.Get(), valley->Find("Sun")->GetComponent<Light>());
    EXPECT_EQ(director->State(), TimelineState::Playing);
}

TEST_F(TimelineContentTest, CopiesBindTheirOwnObjects) {
    ContentLibrary& library = InstallContent(engine, content.Dir());
    SceneObject& first = CopyOf(library.LoadTemplate("templates/Valley.json"));
    // This copies an object that already exists, so its references point at the first valley's
    // lights and must be turned to the second's.
    SceneObject& second = CopyOf(first);
    auto* director = second.Find("Intro")->GetComponent<TimelineDirector>();
    EXPECT_EQ(director->tracks[0]->binding.Get(), second.Find("Sun")->GetComponent<Light>());
    // Tracks must be separate objects as well; otherwise an edit to one valley's timeline would
    // change the other's.
    EXPECT_NE(director->tracks[0].Get(), first.Find("Intro")->GetComponent<TimelineDirector>()->tracks[0].Get());
    // Clip 1 is the one whose template refers to the Moon, a reference nested deeper than the
    // track's binding. The cast throws if the clip is of another kind.
    auto& clip = dynamic_cast<IntensityClip&>(director->tracks[0]->ClipAt(1));
    EXPECT_EQ(clip.templateBehaviour.source.Get(), second.Find("Moon")->GetComponent<Light>());
}

struct RefusalCase {
    const char* label;
    const char* track;
    const char* expected;
};
std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.label; }

// EngineFixture is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TimelineRefusalTest : public EngineFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TimelineRefusalTest, NamesTheField) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": ["S"]})");
    // The case's JSON becomes the sole entry of the director's tracks, which is why the expected
    // paths begin with 'tracks[0]'.
    content.Write("scenes/S.json", std::string(R"({"objects": [{"name": "Intro", "components": [{"type": "TimelineDirector", "fields": {"tracks": [)") +
                                       GetParam().track + "]}}]}]}");
    const ContentReport result = ValidateContentFolder(engine, content.Dir());
    // One mistake must give one problem, not a trail of later ones; stopping here also protects
    // the index below.
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].ToString(), GetParam().expected);
}

// The first two cases fail on the track's type and so name the track itself; the other two fail
// inside a clip and carry the path down to it.
const RefusalCase kRefusals[] = {
    {"UnknownTrackKind", R"({"type": "FogTrack"})",
     "scenes/S.json: object 'Intro', component 'TimelineDirector', field 'tracks[0]': unknown type 'FogTrack'"},
    {"NotATrack", R"({"type": "Light"})",
     "scenes/S.json: object 'Intro', component 'TimelineDirector', field 'tracks[0]': 'Light' is not a kind of TimelineTrack"},
    {"WrongValueInAClipTemplate", R"({"type": "IntensityTrack", "fields": {"clips": [{"template": {"intensity": "bright"}}]}})",
     "scenes/S.json: object 'Intro', component 'TimelineDirector', field 'tracks[0].fields.clips[0].template.intensity': "
     "expected a number"},
    {"UnknownExtrapolation", R"({"type": "IntensityTrack", "fields": {"clips": [{"postExtrapolation": "Forever"}]}})",
     "scenes/S.json: object 'Intro', component 'TimelineDirector', field 'tracks[0].fields.clips[0].postExtrapolation': "
     "unknown enumeration value 'Forever'"},
};

// The labels become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Timelines, TimelineRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

}  // namespace
}  // namespace hb::test
