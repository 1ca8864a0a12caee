// The tracks that change a renderer's materials: emission colour and material swaps.
#include <gtest/gtest.h>

#include "engine/graphics/MeshRenderer.h"
#include "game/timeline/MaterialSwitcher.h"
#include "game/timeline/StandardMaterialEmission.h"
#include "tests/game/timeline/TrackFixture.h"

namespace hb::test {
namespace {

// Gives each test a renderer with stone in slot 0 and wood in slot 1. The materials are members,
// so a test can compare addresses to tell the original asset from a copy that a track put in its
// place.
class MaterialTracksTest : public TrackFixture {
protected:
    MaterialTracksTest() {
        stone.color = Color{0.5f, 0.5f, 0.5f, 1};
        // The faint blue gives the blend something to fade from; with black, a lost base colour
        // would go unnoticed.
        stone.emissionColor = Color{0, 0, 0.2f, 1};
        renderer = &Create("Beacon").AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials({&stone, &wood});
    }
    // The clip starts at 0, so while it eases in its weight at time t is t / easeIn. The index is
    // passed on unchecked, which lets tests name slots that do not exist.
    StandardMaterialEmissionClip Glow(int index, double duration, double easeIn, Color color) {
        auto clip = ClipAt<StandardMaterialEmissionClip>(0, duration, easeIn);
        clip.templateBehaviour.materialIndex = index;
        clip.templateBehaviour.color = color;
        return clip;
    }
    MaterialSwitcherClip Swap(double start, double duration, std::vector<MaterialIndexPair> pairs) {
        auto clip = ClipAt<MaterialSwitcherClip>(start, duration);
        clip.templateBehaviour.materialIndexPairs = std::move(pairs);
        return clip;
    }
    const StandardMaterialEmissionBehaviour& GlowBehaviour(int input) {
        // The cast is unchecked, so this may only be asked while an emission track is the one
        // being played.
        return static_cast<const StandardMaterialEmissionBehaviour&>(
            *Mixer<StandardMaterialEmissionMixerBehaviour>().Input(input).behaviour);
    }

    Material stone{"Stone"};
    Material wood{"Wood"};
    Material gold{"Gold"};
    Material ice{"Ice"};
    MeshRenderer* renderer = nullptr;
};

TEST_F(MaterialTracksTest, EmissionBlendsOnTheRenderersOwnCopyAndGoesBackOnStop) {
    AddTrack<StandardMaterialEmissionTrack>({Glow(0, 4, 4, Color{1, 1, 0, 1})}, renderer);
    ProcessAt(1);
    Material* copy = renderer->SharedMaterial(0);
    // An assertion that stops the test, as the checks below only mean something on a copy.
    ASSERT_NE(copy, &stone);
    EXPECT_EQ(renderer->SharedMaterial(1), &wood);
    // At 1 s of a 4 s ease the weight is 0.25. Red is 0.25 · 1 + 0.75 · 0 = 0.25, and blue is 0.25
    // · 0 + 0.75 · 0.2 = 0.15, so the rest of the weight goes to the material's own emission.
    EXPECT_NEAR(copy->emissionColor.r, 0.25f, 1e-5f);
    EXPECT_NEAR(copy->emissionColor.b, 0.75f * 0.2f, 1e-5f);
    EXPECT_EQ(stone.emissionColor, (Color{0, 0, 0.2f, 1}));  // the asset is untouched
    // A Ref reads as false once its material is destroyed, so it can be tested after Stop where
    // the raw pointer could not be followed.
    Ref<Material> held(copy);
    director->Stop();
    EXPECT_EQ(renderer->SharedMaterial(0), &stone);
    EXPECT_FALSE(held);  // the copy is gone
}

TEST_F(MaterialTracksTest, EmissionClipsThatNameNoSingleSlotLeaveTheRendererAlone) {
    struct Case {
        const char* name;
        std::vector<int> indices;
    };
    // The renderer has two slots, so 2 is the first index past the end. In the first case each
    // index is valid alone, and it is their disagreement that must switch the track off.
    const Case cases[] = {
        {"two slots", {0, 1}},
        {"past the list", {2}},
        {"negative", {-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director->Stop();
        director->tracks.clear();
        std::vector<StandardMaterialEmissionClip> clips;
        for (int index : c.indices) clips.push_back(Glow(index, 2, 0, Color::White()));
        AddTrack<StandardMaterialEmissionTrack>(clips, renderer);
        ProcessAt(1);
        EXPECT_EQ(renderer->SharedMaterial(0), &stone);
        EXPECT_EQ(renderer->SharedMaterial(1), &wood);
        // The mismatch must be flagged on each input, not just on the clip that disagrees with the
        // one before it.
        for (int i = 0; i < static_cast<int>(c.indices.size()); ++i) EXPECT_FALSE(GlowBehaviour(i).materialIndicesMatch);
        director->Stop();
        EXPECT_EQ(renderer->SharedMaterial(0), &stone);
    }
}

TEST_F(MaterialTracksTest, SwapsShowFromTheFrameAfterSetUpAndTheLastWeightedClipWins) {
    // The first clip covers 0 to 4 s and the second 2 to 4 s, so at 1 s only the first has weight
    // and at 3 s both do. The second names slot 0 twice to show that a later pair replaces an
    // earlier one, gold over ice.
    AddTrack<MaterialSwitcherTrack>({Swap(0, 4, {{1, &gold}}), Swap(2, 2, {{0, &ice}, {0, &gold}})}, renderer);
    director->Play();
    Step();
    EXPECT_EQ(renderer->SharedMaterial(1), &wood);  // the set-up frame
    ProcessAt(1);
    EXPECT_EQ(renderer->SharedMaterial(1)->color, gold.color);
    EXPECT_NE(renderer->SharedMaterial(1), &gold);  // a copy
    ProcessAt(3);  // both clips weigh in: the later one, whose last pair for slot 0 is gold
    EXPECT_EQ(renderer->SharedMaterial(0)->name, "Gold (Instance)");
    // The winning clip builds on the renderer's original list, so the gold that the first clip put
    // in slot 1 does not carry over and wood shows again.
    EXPECT_EQ(renderer->SharedMaterial(1)->name, "Wood (Instance)");
    director->Stop();
    EXPECT_EQ(renderer->SharedMaterial(0), &stone);
    EXPECT_EQ(renderer->SharedMaterial(1), &wood);
}

TEST_F(MaterialTracksTest, AWronglySetUpSwapLeavesTheRendererAloneAndKeepsNoCopies) {
    struct Case {
        const char* name;
        MaterialIndexPair pair;
    };
    // Each pair is the only fault in its track: a missing material, the first index past the two
    // slots, and an index below zero.
    const Case cases[] = {
        {"no replacement", {0, nullptr}},
        {"past the list", {2, &gold}},
        {"negative", {-1, &gold}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director->Stop();
        director->tracks.clear();
        // The first clip is valid by itself, yet one bad clip beside it must turn the swap off for
        // the whole track, which is why input 0 is the one inspected below.
        AddTrack<MaterialSwitcherTrack>({Swap(0, 4, {{1, &ice}}), Swap(0, 4, {c.pair})}, renderer);
        ProcessAt(1);
        // A second frame is needed because swaps do not show on the set-up frame; after one frame
        // alone the slots would look untouched even if the swap worked.
        ProcessAt(2);
        EXPECT_EQ(renderer->SharedMaterial(0), &stone);
        EXPECT_EQ(renderer->SharedMaterial(1), &wood);
        auto& first = static_cast<const MaterialSwitcherBehaviour&>(*Mixer<MaterialSwitcherMixerBehaviour>().Input(0).behaviour);
        EXPECT_FALSE(first.setupCorrectly);
        EXPECT_TRUE(first.materials.empty());
    }
}

TEST_F(MaterialTracksTest, ARendererOwnCopyFreedBySwappingIsRemadeOnPutBack) {
    // Asking for the material gives slot 1 a copy owned by the renderer, and the red marks it out
    // from plain wood. The clip below names only slot 0, yet this copy must come through the swap
    // and the put-back with its colour.
    renderer->GetMaterial(1).color = Color{1, 0, 0, 1};
    AddTrack<MaterialSwitcherTrack>({Swap(0, 4, {{0, &gold}})}, renderer);
    // The first call is the set-up frame and the second is the one that shows the swap.
    ProcessAt(0.5);
    ProcessAt(1);
    director->Stop();
    // Stops the test on an empty slot, since the next line reads through the pointer.
    ASSERT_NE(renderer->SharedMaterial(1), nullptr);
    EXPECT_EQ(renderer->SharedMaterial(1)->color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(renderer->HasOwnCopy(1));
    EXPECT_EQ(renderer->SharedMaterial(0), &stone);
}

}  // namespace
}  // namespace hb::test
