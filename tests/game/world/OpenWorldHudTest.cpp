// The village HUD as painted: at the reference window, at the smallest supported one (4:3)
// and on a wide phone, no two of its parts cover each other, and the text that stands over
// the world (the help, the cutscene captions) carries a rim that keeps it readable there.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/display/Screen.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiDrawList.h"
#include "tests/game/quests/OpenWorldFixture.h"

namespace hb::test {
namespace {

// One window size to run the whole test at. The output operator makes a failure print the case's
// name rather than its raw bytes.
struct WindowCase {
    const char* name;
    int width;
    int height;
    friend std::ostream& operator<<(std::ostream& out, const WindowCase& c) { return out << c.name; }
};

// A part of the HUD: the objects (with everything under them) painted as one.
struct Part {
    std::string name;
    std::vector<const SceneObject*> roots;
};

class OpenWorldHudTest : public OpenWorldFixture, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override {
        // The size is set before the scene opens, so the HUD is laid out for this window from its
        // first frame.
        Screen::SetSize(GetParam().width, GetParam().height);
        Open();
        // A finger on the world shows the touch stick and jump button as well.
        Script(R"([{"frame": 2, "tap": [640, 500], "finger": 0}])");
        // Ten frames carry the run past the scripted tap at frame 2.
        Frames(10);
    }
    // The screen size is shared by the whole process; left as it is, it would carry over into the
    // next test.
    void TearDown() override { Screen::Reset(); }

    // The search goes depth first and includes the starting object. With duplicate names the first
    // one met wins; null means nothing was found.
    static const SceneObject* FindNamed(const SceneObject& from, const std::string& name) {
        if (from.name == name) return &from;
        for (const auto& child : from.Children())
            if (const SceneObject* found = FindNamed(*child, name)) return found;
        return nullptr;
    }
    // A missing object throws, because a reference cannot stand for "not found"; the test
    // framework reports the exception as a failure of the test.
    const SceneObject& Named(const std::string& name) {
        for (const auto& root : ActiveScene().Roots())
            if (const SceneObject* found = FindNamed(*root, name)) return *found;
        throw std::runtime_error("no object named " + name);
    }
    // Objects are gathered whether switched on or not. What is really painted is decided by the
    // draw list that these ids are matched against.
    static void Collect(const SceneObject& o, std::unordered_set<int>& ids) {
        ids.insert(o.GetInstanceId());
        for (const auto& child : o.Children()) Collect(*child, ids);
    }
    // What a command covers: a graphic's rectangle, or the glyphs of a text.
    static Rect Covered(const UiDrawCommand& c) {
        // A text is measured by its glyphs because its rectangle may be far larger than the words,
        // or smaller than they need.
        if (c.kind != UiDrawKind::Text) return c.rect;
        const Vector2 size = MeasureText(c.text, c.fontSize);
        // The alignment values are read as a grid of three by three: the remainder gives left,
        // centre or right, and the quotient top, middle or bottom. Value 2 is top right and value
        // 4 the exact centre. Reordering the enum would break this.
        const int column = static_cast<int>(c.alignment) % 3;
        const int row = static_cast<int>(c.alignment) / 3;
        // For a rectangle at x = 100 with a width of 200 and a text 80 wide, the text starts at
        // 100, 160 or 220. A centred text 300 wide would start at 50, outside its rectangle.
        const float x = column == 0 ? c.rect.x : column == 1 ? c.rect.x + (c.rect.width - size.x) * 0.5f : c.rect.x + c.rect.width - size.x;
        const float top = c.rect.y + c.rect.height;
        // y grows upwards, so the top row is the one with the larger y. With y = 50, a height of
        // 40 and a text 20 high, the rows start at 70, 60 and 50.
        const float y = row == 0 ? top - size.y : row == 1 ? c.rect.y + (c.rect.height - size.y) * 0.5f : c.rect.y;
        return {x, y, size.x, size.y};
    }
    // The result is the smallest rectangle around everything the part paints, or empty when it
    // paints nothing.
    std::optional<Rect> Box(const Part& part, const std::vector<UiDrawCommand>& list) {
        std::unordered_set<int> ids;
        for (const SceneObject* root : part.roots) Collect(*root, ids);
        std::optional<Rect> box;
        for (const UiDrawCommand& c : list) {
            // Fully transparent commands are skipped, since they hide nothing.
            if (!ids.contains(c.objectId) || c.color.a <= 0) continue;
            const Rect r = Covered(c);
            if (!box) {
                box = r;
                continue;
            }
            // The four edges are worked out before the box is overwritten, as each needs its old
            // value. A box {10, 10, 20, 20} joined with {25, 5, 10, 10} has edges 10, 5, 35 and
            // 30, and becomes {10, 5, 25, 25}.
            const float x0 = std::min(box->x, r.x), y0 = std::min(box->y, r.y);
            const float x1 = std::max(box->x + box->width, r.x + r.width), y1 = std::max(box->y + box->height, r.y + r.height);
            box = Rect{x0, y0, x1 - x0, y1 - y0};
        }
        return box;
    }
};

TEST_P(OpenWorldHudTest, NoPartCoversAnotherAndTextOverTheWorldHasARim) {
    // The longest caption the cutscenes put up, as the waiting section shows it.
    auto& hint = Get<TextLabel>("CutsceneScreen/Hint");
    hint.text = "Welcome to the village!";
    hint.fontSize = 34;
    hint.color.a = 1;
    // A frame passes so that the changed caption is in place before the draw list is built.
    Frames(1);
    auto under = [&](std::initializer_list<const char*> names) {
        std::vector<const SceneObject*> out;
        for (const char* n : names) out.push_back(&At(std::string("Hud/") + n));
        return out;
    };
    // The path of the hearts below is made from the rider's name, so the rider must exist first.
    ASSERT_NE(HorseRider::Current(), nullptr);
    const std::vector<Part> parts = {
        {"quests", under({"QuestPanel", "QuestTitle", "QuestLog"})},
        {"stamina", under({"StaminaPanel", "StaminaCaption", "Gait", "StaminaBack", "StaminaBar"})},
        {"interact", under({"Interact"})},
        {"kick", under({"Kick"})},
        {"wand", under({"Wand"})},
        {"help", under({"Help"})},
        {"hearts", {&At("Horses/" + HorseRider::Current()->Owner().name + "/Hearts")}},
        {"pause", {&Named("PauseControl")}},
        {"stick", {&At("Touch/Stick")}},
        {"jump", {&At("Touch/Jump")}},
        {"hint", {&At("CutsceneScreen/Hint")}},
    };
    // A single draw list serves every part, so all the boxes belong to the same moment.
    std::vector<UiDrawCommand> list;
    BuildUiDrawList(engine, list);
    std::vector<std::pair<std::string, Rect>> boxes;
    for (const Part& p : parts) {
        const std::optional<Rect> box = Box(p, list);
        // A part that is not painted fails here; otherwise it would pass as overlapping nothing.
        ASSERT_TRUE(box.has_value()) << p.name << " is not painted";
        boxes.emplace_back(p.name, *box);
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Rect& a = boxes[i].second;
        EXPECT_GE(a.x, 0) << boxes[i].first;
        EXPECT_LE(a.x + a.width, static_cast<float>(GetParam().width)) << boxes[i].first;
        // Starting at i + 1 compares each pair once and no part with itself: 55 pairs for the 11
        // parts.
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Rect& b = boxes[j].second;
            // Being clear of each other on one axis is enough. Touching edges count as apart: a
            // part ending at 100 and another starting at 100 pass.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << boxes[i].first << " and " << boxes[j].first << " overlap";
        }
    }
    for (const char* path : {"Hud/Help", "CutsceneScreen/Hint", "CutsceneScreen/Title", "CutsceneScreen/Subtitle"}) {
        SCOPED_TRACE(path);
        EXPECT_GT(Get<TextLabel>(path).outlineWidth, 0);
        // Width alone is not enough, as a nearly transparent rim would not set the text off from
        // the world behind it.
        EXPECT_GE(Get<TextLabel>(path).outlineColor.a, 0.8f);
    }
}

// The names become part of the test names, so they must be unique and contain only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Windows, OpenWorldHudTest,
                         ::testing::Values(WindowCase{"Reference1280x720", 1280, 720}, WindowCase{"Smallest800x600", 800, 600},
                                           WindowCase{"WidePhone2400x1080", 2400, 1080}),
                         [](const ::testing::TestParamInfo<WindowCase>& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace hb::test
