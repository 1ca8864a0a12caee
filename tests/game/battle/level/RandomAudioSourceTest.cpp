// Weighted random sounds: each clip names a sound template whose effect is played on the
// source of the component's own object.
#include "game/battle/level/RandomAudioSource.h"

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/content/ContentLibrary.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// The fixture loads sound templates from the content directory and builds speaker objects with or
// without an AudioSource. The tests call PlayRandomClip and then read the source on the same
// object to see which clip was chosen and whether it plays.
class RandomAudioSourceTest : public EngineFixture {
protected:
    // Content must be installed before Effect runs, because LoadTemplate finds templates by their
    // path within it.
    RandomAudioSourceTest() { InstallContent(engine, HB_SOURCE_DIR "/content"); }
    SimpleFXSynth* Effect(const std::string& file) {
        return engine.GetSystem<ContentLibrary>()->LoadTemplate(file).GetComponent<SimpleFXSynth>();
    }
    RandomAudioSource& Make(bool withSource, std::vector<WeightedAudioClip> clips) {
        SceneObject& o = Create("Speaker");
        if (withSource) o.AddComponent<AudioSource>();
        auto& random = o.AddComponent<RandomAudioSource>();
        random.clips.weightedItems = std::move(clips);
        return random;
    }
};

TEST_F(RandomAudioSourceTest, PlaysTheRenderedEffectOfTheNamedSoundTemplate) {
    SimpleFXSynth* hit = Effect("templates/sounds/TowerHit.json");
    ASSERT_NE(hit, nullptr);
    RandomAudioSource& random = Make(true, {WeightedAudioClip{hit, 1}});
    random.PlayRandomClip();
    auto* source = random.GetComponent<AudioSource>();
    ASSERT_NE(source->clip.Get(), nullptr);
    // Pointers are compared, so the source must hold the very clip cached under this name and not
    // an equal copy.
    EXPECT_EQ(source->clip.Get(), SimpleFXSynth::CachedClip("towerHit"));
    EXPECT_GT(source->clip->Samples(), 0);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(RandomAudioSourceTest, PicksClipsInProportionToTheirWeights) {
    SimpleFXSynth* hit = Effect("templates/sounds/TowerHit.json");
    SimpleFXSynth* boom = Effect("templates/sounds/Explosion.json");
    RandomAudioSource& random = Make(true, {WeightedAudioClip{hit, 3}, WeightedAudioClip{boom, 1}});
    auto* source = random.GetComponent<AudioSource>();
    // A fixed seed makes the 2000 draws repeatable.
    Random::InitState(11);
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        random.PlayRandomClip();
        // Each play replaces the source's clip, so the clip found after the call shows which item
        // was drawn; the comparison adds 1 or 0.
        hits += source->clip.Get() == &hit->RenderedClip();
    }
    // Weights 3 and 1 give 3 / 4 = 0.75. The standard deviation over 2000 draws is about 0.01, so
    // the tolerance is some four of them.
    EXPECT_NEAR(hits / 2000.0, 0.75, 0.04);
}

TEST_F(RandomAudioSourceTest, WithoutASourceOrClipsItLogsAndPlaysNothing) {
    // A valid clip is supplied here so that only the source is missing; the second speaker below
    // has a source and no clips.
    Make(false, {WeightedAudioClip{Effect("templates/sounds/TowerHit.json"), 1}}).PlayRandomClip();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[RANDOM AUDIO SOURCE] Missing audio source"));
    RandomAudioSource& silent = Make(true, {});
    silent.PlayRandomClip();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[RANDOM AUDIO SOURCE] Missing audio clips"));
    EXPECT_FALSE(silent.GetComponent<AudioSource>()->IsPlaying());
}

}  // namespace
}  // namespace hb::test
