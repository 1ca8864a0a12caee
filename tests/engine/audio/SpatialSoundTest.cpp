// Sources placed in the world, heard from a listener: panned between the ears by where they
// are, quieter with distance, and flat (left equals right) when the positional switch is
// off, when the source is not placed, or when there is no listener.
#include "engine/audio/SoundListener.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Transform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MixedOutput.h"

namespace hb::test {
namespace {

class SpatialSoundTest : public EngineFixture {
protected:
    SpatialSoundTest() {
        system = &InstallAudio(engine, nullptr);
        clip = AudioClip::Create("constant", 44100, 2, 44100);
        clip->SetData(std::vector<float>(2 * 44100, 0.25f), 0);
    }
    AudioSource& Source(Vector3 at, float spatial) {
        SceneObject& o = Create("speaker");
        o.GetTransform().SetPosition(at);
        auto& source = o.AddComponent<AudioSource>();
        source.clip = clip.get();
        source.loop = true;
        source.spatial = spatial;
        source.nearDistance = 2;
        source.farDistance = 50;
        source.Play();
        return source;
    }
    SceneObject& Listener(Vector3 at, float turnDegrees = 0) {
        SceneObject& o = Create("ears");
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetEulerAngles({0, turnDegrees, 0});
        o.AddComponent<SoundListener>();
        return o;
    }
    // The levels of the left and the right output, a little while after the last change.
    StereoGain Heard() {
        Step();
        const std::vector<float> out = MixedOutput(system->Voices(), 64);
        return {out[0], out[1]};
    }

    AudioSystem* system = nullptr;
    std::unique_ptr<AudioClip> clip;
};

TEST_F(SpatialSoundTest, APlacedSourceIsPannedTowardsItsSide) {
    Listener({0, 0, 0});
    struct Case {
        const char* name;
        Vector3 at;
        int side;  // -1 louder left, 0 equal, 1 louder right
    };
    const Case cases[] = {
        {"to the right", {2, 0, 0}, 1},
        {"to the left", {-2, 0, 0}, -1},
        {"ahead", {0, 0, 2}, 0},
        {"ahead and right", {1.4f, 0, 1.4f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& source = Source(c.at, 1);
        const StereoGain heard = Heard();
        if (c.side > 0) {
            EXPECT_GT(heard.right, 2 * heard.left);
        } else if (c.side < 0) {
            EXPECT_GT(heard.left, 2 * heard.right);
        } else {
            EXPECT_FLOAT_EQ(heard.left, heard.right);
        }
        // Equal power: wherever it stands within the near distance, as loud as a flat one.
        EXPECT_NEAR(heard.left * heard.left + heard.right * heard.right, 2 * 0.25f * 0.25f, 1e-4f);
        Engine::Current().DestroyImmediately(&source.Owner());
    }
}

TEST_F(SpatialSoundTest, TheListenerTurningSwapsTheEars) {
    SceneObject& ears = Listener({0, 0, 0});
    Source({2, 0, 0}, 1);
    const StereoGain facingForward = Heard();
    ears.GetTransform().SetEulerAngles({0, 180, 0});
    const StereoGain facingBack = Heard();
    EXPECT_GT(facingForward.right, facingForward.left);
    EXPECT_GT(facingBack.left, facingBack.right);
}

TEST_F(SpatialSoundTest, AFartherSourceIsQuieterUpToTheFarDistance) {
    Listener({0, 0, 0});
    AudioSource& source = Source({0, 0, 2}, 1);
    const float near = Heard().left;
    source.Owner().GetTransform().SetPosition({0, 0, 8});
    const float farther = Heard().left;
    source.Owner().GetTransform().SetPosition({0, 0, 50});
    const float atFar = Heard().left;
    source.Owner().GetTransform().SetPosition({0, 0, 400});
    const float beyond = Heard().left;
    EXPECT_NEAR(farther, near * 2 / 8, 1e-5f);  // inverse distance from the near distance on
    EXPECT_LT(atFar, farther);
    EXPECT_FLOAT_EQ(beyond, atFar);
}

TEST_F(SpatialSoundTest, EverythingIsFlatWhenNotPlacedSwitchedOffOrUnheard) {
    struct Case {
        const char* name;
        bool listener;
        bool positional;
        float spatial;
    };
    const Case cases[] = {
        {"a source that is not placed", true, true, 0},
        {"the positional switch off", true, false, 1},
        {"no listener", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* ears = c.listener ? &Listener({0, 0, 0}) : nullptr;
        system->SetPositional(c.positional);
        AudioSource& source = Source({3, 0, 0}, c.spatial);
        const StereoGain heard = Heard();
        EXPECT_FLOAT_EQ(heard.left, 0.25f);
        EXPECT_FLOAT_EQ(heard.right, 0.25f);
        Engine::Current().DestroyImmediately(&source.Owner());
        if (ears) Engine::Current().DestroyImmediately(ears);
        system->SetPositional(true);
    }
}

}  // namespace
}  // namespace hb::test
