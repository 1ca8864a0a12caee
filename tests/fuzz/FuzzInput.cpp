// An input script given with --input: read, checked, then played on the main menu (the
// game's first scene) until it ends.
#include <memory>

#include "engine/base/Errors.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/FuzzWorld.h"

namespace hb::fuzz {

void FuzzInput(std::span<const uint8_t> input) {
    const std::string file = FuzzWorld::Get().FreshDataDirectory() + "/input.json";
    WriteFile(file, input);
    FuzzEngine run(true);
    if (!run.engine.Scenes().LoadSceneImmediately("MainMenu")) Finding("input", "the main menu does not load");
    std::unique_ptr<ScriptedInputBackend> script;
    try {
        script = ScriptedInputBackend::FromFile(&run.engine, file);
    } catch (const ArgumentError&) {
        return;
    }
    ScriptedInputBackend& playing = *script;
    InstallInput(run.engine, std::move(script));
    // Long enough for the early events at a tenth of a second per frame; a script that
    // waits longer has been read and checked all the same.
    for (int frame = 0; frame < 100 && !playing.Finished(); ++frame) run.Step(1, 0.1f);
}

}  // namespace hb::fuzz
