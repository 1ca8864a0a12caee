// Content files as a modder or a damaged install would hand them over: parsed, checked
// and built into a running engine, then played for a few frames.
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/Copy.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/FuzzWorld.h"

namespace hb::fuzz {

namespace {

constexpr int k_Frames = 5;

// A content file that a scene of the private folder can name.
template <typename Use>
void WithContentFile(const char* file, std::span<const uint8_t> input, Use use) {
    FuzzWorld& world = FuzzWorld::Get();
    world.FreshDataDirectory();
    world.WriteContent(file, input);
    FuzzEngine run(true);
    if (!run.engine.Scenes().LoadSceneImmediately(FuzzEngine::k_Stage)) Finding(file, "the empty stage does not load");
    try {
        use(run);
    } catch (const ContentError&) {
        // The documented refusal: nothing of the file is kept.
    }
}

}  // namespace

void FuzzScene(std::span<const uint8_t> input) {
    FuzzWorld& world = FuzzWorld::Get();
    world.FreshDataDirectory();
    world.WriteContent("scenes/FuzzScene.json", input);
    FuzzEngine run(true);
    // A refused scene is an error on the log and leaves the engine as it was.
    if (run.engine.Scenes().LoadSceneImmediately("FuzzScene")) run.Step(k_Frames);
}

void FuzzTemplate(std::span<const uint8_t> input) {
    WithContentFile("fuzz/FuzzTemplate.json", input, [](FuzzEngine& run) {
        SceneObject& prototype = CurrentContent().LoadTemplate("fuzz/FuzzTemplate.json");
        CopyOf(prototype);
        CopyOf(prototype);
        run.Step(k_Frames);
    });
}

void FuzzAsset(std::span<const uint8_t> input) {
    WithContentFile("fuzz/FuzzAsset.json", input, [](FuzzEngine& run) {
        CurrentContent().LoadAsset("fuzz/FuzzAsset.json");
        run.Step(k_Frames);
    });
}

}  // namespace hb::fuzz
