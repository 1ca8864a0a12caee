// What a battle sounds like: each wave's start, an enemy's fall, and the music lifting for
// the last wave; the tower actions of the HUD are in GameUITest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Time.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SoundSet.h"
#include "game/battle/agents/Agent.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/waves/WaveManager.h"
#include "tests/game/battle/BattleSceneFixture.h"

namespace hb::test {
namespace {

// Listens to both battles through the engine's audio sources while every enemy is killed on the
// frame it is seen. A flag set by waveChanged makes the test check the start sound and the current
// music right after the step that began the wave, while the sound is still active.
class BattleSoundsTest : public BattleSceneFixture {
protected:
    // Sums over every source whose owner's name starts with the prefix, so numbered or otherwise
    // suffixed copies of an object count too.
    int OneShotsOn(const std::string& namePrefix) {
        int n = 0;
        for (AudioSource* s : engine.FindComponents<AudioSource>())
            if (s->Owner().name.rfind(namePrefix, 0) == 0) n += s->ActiveOneShots();
        return n;
    }
    int WaveStartShots() { return Find<SoundSet>("Battle/Sounds")->Find("waveStart")->audio->ActiveOneShots(); }
};

TEST_F(BattleSoundsTest, WavesAnnounceThemselvesEnemiesFallAudiblyAndTheLastWaveLiftsTheMusic) {
    for (const char* scene : {"Battle01", "Battle02"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        Step(250);
        ASSERT_NE(MusicPlayer::Instance(), nullptr);
        EXPECT_EQ(MusicPlayer::Instance()->Current(), "battleTheme");
        int starts = 0, deaths = 0;
        bool lifted = false, started = false;
        level->waveManager()->waveChanged.Subscribe([&] { started = true; });
        // Each start's sound plays with the wave; only the last one lifts the music.
        auto heardStart = [&] {
            if (!started) return;
            // Cleared at once so that each wave change is counted a single time, however many
            // frames follow.
            started = false;
            starts += WaveStartShots() > 0 ? 1 : 0;
            lifted = MusicPlayer::Instance()->Current() == "battleLift";
            EXPECT_EQ(lifted, level->waveManager()->waveNumber() == level->waveManager()->totalWaves());
        };
        level->BuildingCompleted();
        // Catches a first wave announced inside BuildingCompleted, before any step is taken.
        heardStart();
        while (level->levelState() == LevelState::SpawningEnemies && Time::TimeSinceSceneLoad() < 200) {
            Step();
            heardStart();
            const std::vector<Agent*> agents = LiveAgents();
            for (Agent* a : agents) a->TakeDamage(1e6f, a->position(), nullptr);
            // Counted straight after the kills, while the puffs' sounds are active; the largest
            // count of any frame is kept.
            if (!agents.empty()) deaths = std::max(deaths, OneShotsOn("DeathPuff"));
        }
        EXPECT_EQ(starts, level->waveManager()->totalWaves());
        EXPECT_TRUE(lifted);
        EXPECT_GT(deaths, 0) << "a fallen enemy's puff carries its sound";
    }
}

}  // namespace
}  // namespace hb::test
