// A save that fails never stops a page: on a fresh data directory on a full disk the
// stable still shows its horse, and the player reads once, in any scene, that progress
// cannot be saved and why.
#include "engine/services/SaveNotice.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "engine/services/FileAccess.h"
#include "engine/ui/TextLabel.h"
#include "game/stable/ObjectSelector.h"
#include "tests/game/ui/MenuFixture.h"

namespace hb::test {
namespace {

class SaveNoticeTest : public MenuFixture {
protected:
    ~SaveNoticeTest() override { WriteFaults::Disarm(); }

    // The notice's line while it shows; empty when it does not.
    [[nodiscard]] std::string Notice() {
        SceneObject* object = engine.Scenes().KeptScene().Find("SaveNotice/Panel/Text");
        if (!object || !object->ActiveInHierarchy()) return {};
        return object->GetComponent<TextLabel>()->text;
    }
    [[nodiscard]] int NoticesShown() const {
        int n = 0;
        for (const auto& text : log.Texts(LogLevel::Info)) n += text.rfind("[SAVE] Notice shown: ", 0) == 0;
        return n;
    }
};

constexpr const char* k_DiskFull = "Progress cannot be saved: the disk is full.";

TEST_F(SaveNoticeTest, OnAFullDiskTheStableWorksAndThePlayerIsToldOnceInEveryScene) {
    WriteFaults::FailEveryWrite();
    Open();
    Step(2);
    auto* stable = engine.FindComponent<ObjectSelector>();
    ASSERT_NE(stable, nullptr);
    Click("Title/Buttons/Stable");
    EXPECT_EQ(stable->nameText->text, "Bramble");
    EXPECT_TRUE(engine.Scenes().ActiveScene()->Find("MainMenu/Stable/Ride")->ActiveSelf());
    Click("Stable/Next");
    EXPECT_EQ(stable->nameText->text, "Juniper");
    EXPECT_EQ(stable->UnlockPlayerText->text, "250");
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, "Exception in"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[GAME] Cannot save the progress to '" + dataDirectory.File("save") +
                                                           "': "));
    EXPECT_EQ(Notice(), k_DiskFull);

    // Every change keeps failing to save, and the notice is not repeated: one line, and
    // the same line in a level.
    Manager().AddCurrency(250);
    EXPECT_EQ(Manager().GetCurrency(), 250);
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("Level01"));
    Step(2);
    EXPECT_EQ(Notice(), k_DiskFull);
    EXPECT_EQ(NoticesShown(), 1);

    // It goes after its time, in real time, and stays gone while the same trouble lasts.
    Step(static_cast<int>(SaveNotice::k_ShowSeconds / kDelta) + 1);
    EXPECT_EQ(Notice(), "");
    Manager().AddCurrency(1);
    Step();
    EXPECT_EQ(Notice(), "");
    // Another kind of trouble is told anew.
    SaveNotice::Report(SaveProblem::NotAllowed);
    EXPECT_EQ(Notice(), "Progress cannot be saved: the game may not write to its data folder.");
    EXPECT_EQ(NoticesShown(), 2);

    // Once there is room again, the next change saves it all.
    WriteFaults::Disarm();
    Manager().AddCurrency(1);
    Restart();
    EXPECT_EQ(Manager().GetCurrency(), 252);
}

class SaveNoticeOverPageTest : public UiFixture {};

TEST_F(SaveNoticeOverPageTest, TheNoticeLetsPressesThroughToTheControlUnderIt) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& strip = MakeButton(canvas, "Strip", {0, 0}, {1280, 720}).Owner();
    SaveNotice::Report(SaveProblem::DiskFull);
    Step();
    SceneObject* notice = engine.Scenes().KeptScene().Find("SaveNotice/Panel/Text");
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->ActiveInHierarchy());
    // The middle of the notice's line (a screen of reference size, so no scaling).
    const Rect line = notice->GetComponent<UiRect>()->ScreenRect();
    EXPECT_EQ(ui->HitTest(line.Center()), &strip);
}

TEST(SaveNoticeTextTest, EachKindOfWriteFailureSaysWhy) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {ENOSPC, k_DiskFull},
        {EDQUOT, k_DiskFull},
        {EROFS, "Progress cannot be saved: the disk is read-only."},
        {EACCES, "Progress cannot be saved: the game may not write to its data folder."},
        {EIO, "Progress cannot be saved: the disk reported an error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(SaveNotice::Text(SaveNotice::ProblemOf(IoError("cannot write 'save'", c.code))), c.text);
    }
    EXPECT_EQ(SaveNotice::Text(SaveNotice::ProblemOf(std::runtime_error("cipher failed"))),
              "Progress cannot be saved: the disk reported an error.");
    EXPECT_EQ(SaveNotice::Text(SaveProblem::KeptUnreadable),
              "Progress cannot be saved: a saved file could not be read and is left as it is.");
}

}  // namespace
}  // namespace hb::test
