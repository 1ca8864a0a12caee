// The menus' sound player: one for the whole run, overlap limits per sound, quieter
// overlaps, the music state and the switches of the preference store.
#include "game/ui/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/services/Preferences.h"
#include "tests/game/ui/MenuFixture.h"

namespace hb::test {
namespace {

class SoundManagerTest : public MenuFixture {
protected:
    // The manager is fetched only after the menu has opened and run two frames. A failed ASSERT in
    // SetUp keeps the test body from running, so the tests use `sounds` without checking it for
    // null.
    void SetUp() override {
        Open();
        Step(2);
        sounds = SoundManager::Instance();
        ASSERT_NE(sounds, nullptr);
    }
    SoundManager* sounds = nullptr;
};

TEST_F(SoundManagerTest, ASecondVisitOfTheMenuKeepsOneManagerAndItsMusic) {
    EXPECT_EQ(sounds->musicState, PlayingState::Playing);
    Open();
    Step(2);
    Open();
    Step(2);
    EXPECT_EQ(SoundManager::Instance(), sounds);
    // The pointer alone would not show a second manager living beside the first, so the components
    // in the engine are counted too.
    EXPECT_EQ(engine.FindComponents<SoundManager>().size(), 1u);
    EXPECT_EQ(sounds->musicState, PlayingState::Playing);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SoundManagerTest, TheMenuMusicStopsInALevelAndStartsAgainBackInTheMenu) {
    engine.Scenes().LoadSceneImmediately("Level01");
    Step();
    EXPECT_EQ(SoundManager::Instance(), sounds);
    EXPECT_EQ(sounds->musicState, PlayingState::Stopped);
    Open("LevelSelect");
    Step();
    EXPECT_EQ(sounds->musicState, PlayingState::Playing);
}

TEST_F(SoundManagerTest, OverlappingPlaysOfOneSoundAreLimitedAndQuieter) {
    Step(30);
    sounds->maxSimultaneousSounds = 3;
    // Five plays are asked for against a limit of three, so the last two are dropped.
    for (int i = 0; i < 5; ++i) sounds->PlaySound(sounds->coin, false, true, 1.0f);
    EXPECT_EQ(sounds->coin.simultaneousPlayCount, 3);
    // The source holds three as well: a refused play never reaches it, and is not merely left out
    // of the count.
    EXPECT_EQ(sounds->sfxSource->ActiveOneShots(), 3);
    sounds->PlaySound(sounds->button, false, true, 1.0f);  // the limit is per sound
    EXPECT_EQ(sounds->button.simultaneousPlayCount, 1);
    // No call lowers the count here; it falls back to zero by itself as frames pass.
    Step(60);
    EXPECT_EQ(sounds->coin.simultaneousPlayCount, 0);
}

TEST_F(SoundManagerTest, SwitchingTheManagerOffLowersTheCountsItWasWaitingOn) {
    Step(30);
    sounds->PlaySound(sounds->rewarded, false, true, 1.0f);
    sounds->PlaySound(sounds->rewarded, false, true, 1.0f);
    EXPECT_EQ(sounds->rewarded.simultaneousPlayCount, 2);
    sounds->Owner().SetActive(false);
    // No frame runs between the switch and this check, so both pending plays must be taken off the
    // count at once.
    EXPECT_EQ(sounds->rewarded.simultaneousPlayCount, 0);
    sounds->Owner().SetActive(true);
}

TEST_F(SoundManagerTest, MusicPausesResumesAndStopsOnlyFromTheRightStates) {
    sounds->ResumeMusic();
    EXPECT_EQ(sounds->musicState, PlayingState::Playing);
    sounds->PauseMusic();
    EXPECT_EQ(sounds->musicState, PlayingState::Paused);
    // Pausing twice stays paused; the call does not toggle.
    sounds->PauseMusic();
    EXPECT_EQ(sounds->musicState, PlayingState::Paused);
    sounds->ResumeMusic();
    EXPECT_EQ(sounds->musicState, PlayingState::Playing);
    sounds->StopMusic();
    EXPECT_EQ(sounds->musicState, PlayingState::Stopped);
}

TEST_F(SoundManagerTest, SwitchesAreStoredAndRaisedOnlyWhenTheyChange) {
    std::vector<bool> heard;
    // The handler holds a reference to the local `heard`, so it has to be unsubscribed before the
    // test ends.
    const EventToken token = SoundManager::SoundStatusChanged().Subscribe([&](bool on) { heard.push_back(on); });
    // The sound is on already, so this raises nothing. The two toggles then give off and on, which
    // is the whole expected list.
    sounds->SetSoundOn(true);
    sounds->ToggleSound();
    sounds->ToggleSound();
    SoundManager::SoundStatusChanged().Unsubscribe(token);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    // The default of -1 tells a missing entry apart from a stored 1.
    EXPECT_EQ(Preferences::GetInt(SoundManager::k_SoundPreference, -1), 1);
    sounds->SetMusicOn(false);
    EXPECT_TRUE(SoundManager::IsMusicOff());
    Restart();
    Step(2);
    // The manager is fetched anew after the restart instead of through `sounds`. The gain of zero
    // shows that the music switch was read back from the store.
    EXPECT_EQ(SoundManager::Instance()->library->Find("background")->audio->EffectiveGain(), 0.0f);
}

}  // namespace
}  // namespace hb::test
