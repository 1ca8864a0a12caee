// Clips that slide a UI panel in and out: anchored-position and group-alpha channels read
// from a clip set asset, sampled at fixed steps, and the asset's refusals.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipSet.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/content/ContentFixture.h"

namespace hb::test {
namespace {

// Records which end hooks ran, how often and in what order, as text the tests can compare.
class Ends : public Component {
public:
    std::string log;
    void ShowEnd() { log += "ShowEnd "; }
    void HideEnd() { log += "HideEnd "; }
};

}  // namespace
}  // namespace hb::test

namespace hb {
// The clip events name these methods as text, so both must be registered under the names used in
// kSlide.
HB_REGISTER(test::Ends) {
    type.Base<Component>();
    type.Method("ShowEnd", &test::Ends::ShowEnd);
    type.Method("HideEnd", &test::Ends::HideEnd);
}
}  // namespace hb

namespace hb::test {
namespace {

// The panel comes in from x = -400 to x = 0 while fading in over 0.5 s, and leaves the
// same way, faster, over 0.25 s; each clip calls its end hook on its last frame.
constexpr const char* kSlide = R"({"type": "ClipSet", "fields": {"clips": [
  {"name": "Show", "length": 0.5,
   "channels": [{"path": "Panel", "property": "anchoredPosition.x", "curve": {"linear": [[0, -400], [0.5, 0]]}},
                {"path": "Panel", "property": "anchoredPosition.y", "curve": 40},
                {"path": "Panel", "property": "alpha", "curve": {"linear": [[0, 0], [0.5, 1]]}}],
   "events": [{"time": 0.5, "function": "ShowEnd"}]},
  {"name": "Hide", "length": 0.25,
   "channels": [{"path": "Panel", "property": "anchoredPosition.x", "curve": {"linear": [[0, 0], [0.25, -400]]}},
                {"path": "Panel", "property": "alpha", "curve": {"linear": [[0, 1], [0.25, 0]]}}],
   "events": [{"time": 0.25, "function": "HideEnd"}]}]}})";

class PanelClipTest : public EngineFixture {
protected:
    // The player and the hooks sit on the root, while the rect and the group sit on the child that
    // the clips reach by the path "Panel". The root stays inactive until the clip set is loaded
    // and assigned. The panel starts in the pose where Show begins, at x = -400 and alpha 0, which
    // the tests use to tell whether a clip has moved it.
    PanelClipTest() {
        content.Write("scenes.json", R"({"scenes": []})");
        content.Write("assets/Slide.json", kSlide);
        library = &InstallContent(engine, content.Dir());
        auto& root = Create("Info");
        root.SetActive(false);
        auto& panel = root.CreateChild("Panel");
        rect = &panel.AddComponent<UiRect>();
        rect->anchoredPosition = {-400, 40};
        group = &panel.AddComponent<CanvasGroup>();
        group->alpha = 0;
        ends = &root.AddComponent<Ends>();
        player = &root.AddComponent<AnimationPlayer>();
        player->playAutomatically = false;
        player->clipSets = {&library->LoadAsset<ClipSet>("assets/Slide.json")};
        root.SetActive(true);
    }
    struct Sample {
        int frames;  // steps of 0.05 s since the clip started
        float x;
        float alpha;
    };
    // Sample counts are totals, so only the difference from the steps already made is run: going
    // from 2 to 5 makes three steps. Samples must therefore come in rising order, and stepped has
    // to go back to 0 when another clip starts.
    void Expect(const Sample& s, int& stepped) {
        SCOPED_TRACE("after " + std::to_string(s.frames) + " steps");
        Step(s.frames - stepped, 0.05f);
        stepped = s.frames;
        EXPECT_NEAR(rect->anchoredPosition.x, s.x, 1e-3f);
        EXPECT_NEAR(group->alpha, s.alpha, 1e-5f);
    }

    TempContent content;
    ContentLibrary* library = nullptr;
    UiRect* rect = nullptr;
    CanvasGroup* group = nullptr;
    Ends* ends = nullptr;
    AnimationPlayer* player = nullptr;
};

TEST_F(PanelClipTest, ShowSlidesAndFadesThePanelInThenHideTakesItOut) {
    ASSERT_TRUE(player->Play("Show"));
    EXPECT_NEAR(rect->anchoredPosition.x, -400, 1e-3f) << "playing samples the first frame at once";
    int stepped = 0;
    // x rises by 800 a second, so 2 steps (0.1 s) give -400 + 80 = -320 and alpha 0.2. The last
    // sample lies past the end, where the final pose must hold.
    for (const Sample& s : {Sample{2, -320, 0.2f}, Sample{5, -200, 0.5f}, Sample{10, 0, 1}, Sample{12, 0, 1}})
        Expect(s, stepped);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 40);
    EXPECT_FALSE(player->IsPlaying("Show"));
    EXPECT_EQ(ends->log, "ShowEnd ");

    ASSERT_TRUE(player->Play("Hide"));
    stepped = 0;
    // Hide is half as long, so one step of 0.05 s is a fifth of it: x is -80 and alpha 0.8. Step 8
    // again checks that the end pose holds.
    for (const Sample& s : {Sample{1, -80, 0.8f}, Sample{3, -240, 0.4f}, Sample{5, -400, 0}, Sample{8, -400, 0}})
        Expect(s, stepped);
    EXPECT_EQ(ends->log, "ShowEnd HideEnd ");
    EXPECT_FLOAT_EQ(player->State("Hide")->NormalizedTime(), 1);
}

TEST_F(PanelClipTest, APlayersOwnClipOutranksTheSetsClipOfTheSameName) {
    // This clip drives only y, so x tells the two apart: the set's Hide would have put x at 0 on
    // its first frame.
    LegacyClip own{"Hide", 1, WrapMode::Once, {{"Panel", ClipProperty::AnchoredPositionY, Curve::Constant(-99)}}, {}};
    player->clips = {own};
    ASSERT_TRUE(player->Play("Hide"));
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -99);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -400) << "the set's Hide did not play";
    EXPECT_NE(player->FindClip("Show"), nullptr) << "the set's other clips stay reachable";
}

TEST_F(PanelClipTest, APlayerOnTheRealClockMovesThePanelWhileTimeStands) {
    Time::SetTimeScale(0);
    ASSERT_TRUE(player->Play("Show"));
    Step(5, 0.05f);
    EXPECT_NEAR(rect->anchoredPosition.x, -400, 1e-3f) << "scaled clock: frozen";
    player->unscaledTime = true;
    // The frozen steps must not be made up for: 0.25 s on the real clock gives -200, where
    // counting all ten steps would give 0.
    Step(5, 0.05f);
    EXPECT_NEAR(rect->anchoredPosition.x, -200, 1e-3f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
    // The time scale is set through a static call and not on this player, so it is put back for
    // whatever runs next.
    Time::SetTimeScale(1);
}

struct ClipSetRefusal {
    const char* label;
    const char* clips;
    const char* expected;
};

// Lets GoogleTest print a failing case by its label.
std::ostream& operator<<(std::ostream& out, const ClipSetRefusal& c) { return out << c.label; }

class ClipSetRefusalTest : public EngineFixture, public ::testing::WithParamInterface<ClipSetRefusal> {};

TEST_P(ClipSetRefusalTest, NamesTheProblem) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": []})");
    // The case supplies just the clips array; the two closing braces end the fields object and the
    // file's own object.
    content.Write("assets/C.json", std::string(R"({"type": "ClipSet", "fields": {"clips": )") + GetParam().clips + "}}");
    ContentLibrary& library = InstallContent(engine, content.Dir());
    try {
        library.LoadAsset<ClipSet>("assets/C.json");
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        ASSERT_EQ(e.Problems().size(), 1u);
        EXPECT_EQ(e.Problems()[0].ToString(), GetParam().expected);
    }
}

// A missing name reads as an empty one, hence the '' in the second message. The first three
// refusals come from the clip set's rules about its values; the last comes from reading the
// property name, so it carries the path to the field.
const ClipSetRefusal kClipSetRefusals[] = {
    {"RepeatedName", R"([{"name": "Show"}, {"name": "Show"}])",
     "assets/C.json: the asset refused its values: the clip name 'Show' is empty or repeated"},
    {"NoName", R"([{"length": 1}])", "assets/C.json: the asset refused its values: the clip name '' is empty or repeated"},
    {"NoLength", R"([{"name": "Hide", "length": 0}])",
     "assets/C.json: the asset refused its values: the clip 'Hide' needs a length above 0"},
    {"UnknownChannel", R"([{"name": "Show", "channels": [{"property": "anchoredPosition.z"}]}])",
     "assets/C.json: field 'clips[0].channels[0].property': unknown enumeration value 'anchoredPosition.z'"},
};

// Labels become test names, so each has to be unique and made of letters or digits.
INSTANTIATE_TEST_SUITE_P(ClipSets, ClipSetRefusalTest, ::testing::ValuesIn(kClipSetRefusals),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

}  // namespace
}  // namespace hb::test
