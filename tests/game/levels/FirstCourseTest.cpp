// The level that docs/CONTENT.md walks through, written by hand: it must stay a level that
// validates, loads with its instances expanded, and can be ridden.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/content/ContentValidator.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/game/levels/LevelSceneFixture.h"

namespace hb::test {
namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's content folder with the walk-through's scene added to its build list.
struct FirstCourseContent {
    FirstCourseContent() {
        std::filesystem::copy(HB_SOURCE_DIR "/content", content.Dir(), std::filesystem::copy_options::recursive);
        Json list = Json::parse(ReadText(content.Dir() + "/scenes.json"));
        list["scenes"].push_back("FirstCourse");
        content.Write("scenes.json", list.dump());
        content.Write("scenes/FirstCourse.json", ReadText(HB_SOURCE_DIR "/tests/fixtures/walkthrough/FirstCourse.json"));
    }
    TempContent content;
};

class FirstCourseTest : public FirstCourseContent, public LevelSceneFixture {
protected:
    FirstCourseTest() : LevelSceneFixture(content.Dir()) {}
};

TEST_F(FirstCourseTest, TheWalkThroughLevelValidatesAndItsStarAndGateAreRiddenThrough) {
    Open("FirstCourse");
    Frames(10);
    // The horse is an instance: its parts and the references between them stand at its path.
    ASSERT_NE(ActiveScene().Find("Horse/Model/FrontLeft"), nullptr);
    ASSERT_NE(HorseRider::Current(), nullptr);
    EXPECT_EQ(HorseRider::Current()->Owner().name, "Horse");

    EXPECT_TRUE(RideThrough("Course/Star1")) << "the horse did not take the first star";
    EXPECT_TRUE(RideThrough("Course/Checkpoint1")) << "the horse did not take the gate";
    ReleaseAll();

    // Checked last: the validator's engine would stand in for the fixture's while it lives.
    Engine checker;
    const ContentReport report = ValidateContentFolder(checker, content.Dir());
    EXPECT_TRUE(report.problems.empty()) << FormatProblems(report.problems);
}

}  // namespace
}  // namespace hb::test
