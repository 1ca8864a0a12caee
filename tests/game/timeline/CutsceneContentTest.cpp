// Clip kinds as content writes them: a material swap, time machine clips whose own settings
// count, and a clip template naming a scene object.
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/content/Copy.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/timeline/MaterialSwitcher.h"
#include "game/timeline/TimeMachine.h"
#include "tests/engine/content/ContentFixture.h"

namespace hb::test {
namespace {

// Both Banner slots start from the same Cloth asset, so only the slot named by
// materialIndexToReplace may differ after the swap. The first time clip says Marker while its
// template says Pause, and the second has an empty template, so the clip's own settings must win
// in both. The order of the tracks matters, because the test picks the time track by index.
constexpr const char* kStage = R"({"object": {"name": "Stage", "children": [
  {"name": "Banner", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box",
    "materials": [{"asset": "assets/Cloth.json"}, {"asset": "assets/Cloth.json"}]}}]},
  {"name": "Show", "components": [{"type": "TimelineDirector", "fields": {"playOnStart": true, "tracks": [
    {"type": "MaterialSwitcherTrack", "fields": {"name": "Colours", "binding": {"ref": "Stage/Banner", "component": "MeshRenderer"},
      "clips": [{"start": 0, "duration": 5, "template": {"materialIndexPairs": [
        {"materialIndexToReplace": 1, "replacementMaterial": {"asset": "assets/Gold.json"}}]}}]}},
    {"type": "TimeMachineTrack", "fields": {"name": "Time", "clips": [
      {"start": 1, "duration": 1, "action": "Marker", "markerLabel": "top", "template": {"action": "Pause"}},
      {"start": 3, "duration": 1, "action": "JumpToMarker", "markerToJumpTo": "top", "condition": "Always", "template": {}}]}}
  ]}}]}
]}})";

class CutsceneContentTest : public EngineFixture {
protected:
    CutsceneContentTest() {
        // The files are written in the constructor so that they are in place before a test body
        // installs the content directory.
        content.Write("scenes.json", R"({"scenes": []})");
        content.Write("assets/Cloth.json", R"({"type": "Material", "name": "Cloth", "fields": {"color": [0.2, 0.3, 0.8, 1]}})");
        content.Write("assets/Gold.json", R"({"type": "Material", "name": "Gold", "fields": {"color": [1, 0.8, 0.2, 1]}})");
        content.Write("templates/Stage.json", kStage);
    }
    TempContent content;
};

TEST_F(CutsceneContentTest, AuthoredSwapsAndJumpsPlay) {
    ContentLibrary& library = InstallContent(engine, content.Dir());
    SceneObject& stage = CopyOf(library.LoadTemplate("templates/Stage.json"));
    auto* banner = stage.Find("Banner")->GetComponent<MeshRenderer>();
    auto* show = stage.Find("Show")->GetComponent<TimelineDirector>();
    // The cast is unchecked and relies on the TimeMachineTrack standing second in kStage.
    auto& time = static_cast<TimeMachineTrack&>(*show->tracks[1]);
    // One frame sets the timeline up and 50 more of 0.02 s bring it to 1 s, where the marker clip
    // begins.
    Step(1 + 50);
    EXPECT_EQ(banner->SharedMaterial(1)->name, "Gold (Instance)");
    EXPECT_EQ(banner->SharedMaterial(0)->name, "Cloth (Instance)");
    EXPECT_EQ(time.clips[0].displayName, "\u25CF top");
    EXPECT_EQ(show->State(), TimelineState::Playing);  // the marker's template does not make it a pause
    // 160 frames are 3.2 s, which would reach about 4.2 s without the jump. With it the head turns
    // back at 3 s and ends near 2.2 s.
    Step(160);  // past 3 s: back to the marker at 1 s
    EXPECT_LT(show->CurrentTime(), 3);
    show->Stop();
    EXPECT_EQ(banner->SharedMaterial(1)->name, "Cloth");
}

}  // namespace
}  // namespace hb::test
