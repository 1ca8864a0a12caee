// The options page on the real "MainMenu": volumes heard at once and saved once on
// closing, the quality kept and applied at the next start (Medium until one is chosen),
// the music switch, and the ghost switch.
#include "game/ui/OptionsMenu.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/graphics/QualitySettings.h"
#include "engine/services/Preferences.h"
#include "game/ui/SoundManager.h"
#include "tests/game/ui/MenuFixture.h"

namespace hb::test {
namespace {

// Opens the options page from the title, changes its controls by value or by click, and then looks
// for the effect in three places: the live engine state, the preferences and the save file.
// Volumes pass from slider to mixer at once but reach the manager's stored values when the page
// closes, while quality, music and ghost go to the preferences as they change. Restart and Reset
// drop what is in memory, so a value seen after them was read back from storage. The quality level
// is process-wide and is reset on both sides of each test.
class OptionsMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        QualitySettings::Reset();
        Open();
        Step(2);
        options = menu->optionsMenu.Get();
    }
    void TearDown() override {
        QualitySettings::Reset();
        MenuFixture::TearDown();
    }
    // Throws when there is no save file, so it may be called only once one has been written.
    std::filesystem::file_time_type SaveTime() { return std::filesystem::last_write_time(dataDirectory.File("save")); }
    OptionsMenu* options = nullptr;
};

TEST_F(OptionsMenuTest, WithNothingStoredTheDropDownAndTheEngineUseTheMediumLevel) {
    // Starts from a level other than the default, so the 1 below shows that the default was
    // applied and not merely left in place.
    QualitySettings::SetLevel(0);
    Click("Title/Buttons/Options");
    EXPECT_EQ(options->quailtyDropDown->value, 1);
    EXPECT_EQ(QualitySettings::GetLevel(), 1);
    EXPECT_EQ(QualitySettings::Current().name, "Medium");
    EXPECT_FLOAT_EQ(options->touchSensitivitySlider->Value(), 5);
}

TEST_F(OptionsMenuTest, SlidersChangeTheSoundAtOnceAndTheSaveIsWrittenOnceOnClosing) {
    Click("Title/Buttons/Options");
    const auto before = SaveTime();
    options->musicSlider->SetValue(0.25f);
    options->masterSlider->SetValue(0.5f);
    // Two slider changes leave the file's time alone, so dragging a slider does not write the save
    // for each value.
    EXPECT_EQ(SaveTime(), before);
    float db = 0;
    ASSERT_TRUE(Manager().gameMixer->GetFloat("MusicVolume", db));
    EXPECT_LT(db, -10);  // heard at once
    float master = 0, sfx = 0, music = 0;
    Manager().GetVolumes(master, sfx, music);
    EXPECT_FLOAT_EQ(music, 1);  // not stored yet
    // Closing the page is the step that stores the volumes.
    Key("Escape");
    Manager().GetVolumes(master, sfx, music);
    EXPECT_FLOAT_EQ(master, 0.5f);
    EXPECT_FLOAT_EQ(music, 0.25f);
    Restart();
    Manager().GetVolumes(master, sfx, music);
    EXPECT_FLOAT_EQ(music, 0.25f);
}

TEST_F(OptionsMenuTest, AMissingSliderKeepsTheStoredVolume) {
    Manager().SetVolumes(0.3f, 0.4f, 0.6f, true);
    // Removed before the page is shown, so neither opening nor closing has a slider to use. The
    // effects volume must then stay at the stored 0.4 and not fall to zero, while the other
    // sliders carry their stored values through.
    options->sfxSlider = nullptr;
    menu->ShowOptionsMenu();
    menu->Back();
    float master = 0, sfx = 0, music = 0;
    Manager().GetVolumes(master, sfx, music);
    EXPECT_FLOAT_EQ(sfx, 0.4f);
    EXPECT_FLOAT_EQ(master, 0.3f);
}

TEST_F(OptionsMenuTest, TheChosenQualityIsStoredAndAppliedWhenTheGameStartsAgain) {
    Click("Title/Buttons/Options");
    options->quailtyDropDown->SetValue(0);
    EXPECT_EQ(QualitySettings::GetLevel(), 0);
    // The fallback of -1 is no valid level, so a 0 here was really stored.
    EXPECT_EQ(Preferences::GetInt("Quality", -1), 0);
    // Forgets the level held in memory; the 0 at the end can then come only from the preference.
    QualitySettings::Reset();
    Restart();
    OptionsMenu::ApplyStoredQuality();  // what the app does when it starts
    EXPECT_EQ(QualitySettings::GetLevel(), 0);
}

TEST_F(OptionsMenuTest, AnOpenDropDownTakesTheBackKeyBeforeThePage) {
    Click("Title/Buttons/Options");
    Click("Options/Panel/Quality");
    ASSERT_TRUE(options->quailtyDropDown->IsExpanded());
    // The same key is pressed twice: the first press closes the list and leaves the page current,
    // the second closes the page.
    Key("Escape");
    EXPECT_FALSE(options->quailtyDropDown->IsExpanded());
    EXPECT_TRUE(IsCurrent(options));
    Key("Escape");
    EXPECT_TRUE(IsCurrent(menu->titleMenu.Get()));
}

TEST_F(OptionsMenuTest, TheMusicSwitchMutesTheMusicAndIsKept) {
    Click("Title/Buttons/Options");
    int heard = 0;
    const EventToken token = SoundManager::MusicStatusChanged().Subscribe([&](bool) { ++heard; });
    Click("Options/Panel/MusicOn");
    // The handler refers to a local counter while the event is static, so it is removed before the
    // test returns.
    SoundManager::MusicStatusChanged().Unsubscribe(token);
    EXPECT_TRUE(SoundManager::IsMusicOff());
    EXPECT_EQ(heard, 1);
    // The fallback is 1, so a preference that was never written would fail this check.
    EXPECT_EQ(Preferences::GetInt("MusicPreference", 1), 0);
}

// The ghost of the best ride is on until the player switches it off; the page shows what
// is kept.
TEST_F(OptionsMenuTest, TheGhostSwitchIsOnUntilSwitchedOffAndIsKept) {
    Click("Title/Buttons/Options");
    const Toggle* ghost = options->ghostToggle.Get();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->isOn);
    EXPECT_TRUE(OptionsMenu::IsGhostOn());
    Click("Options/Panel/Ghost");
    EXPECT_FALSE(ghost->isOn);
    EXPECT_FALSE(OptionsMenu::IsGhostOn());
    EXPECT_EQ(Preferences::GetInt("Ghost", -1), 0);
    // Showing the page again sets the toggle from the stored preference, which must not turn it
    // back on.
    options->Hide();
    options->Show();
    EXPECT_FALSE(ghost->isOn);
}

}  // namespace
}  // namespace hb::test
