#pragma once
// Writes every synthesised effect found in the content as a WAV file, so sound designers
// can listen to the game's sounds outside it. The app's `--export-sounds DIR` calls this.
#include <string>
#include <vector>

namespace hb {

struct SoundExportResult {
    std::vector<std::string> written;  // full paths, in the order written
    std::vector<std::string> problems;  // content that could not be read, effects without a name
};

// Finds every SimpleFXSynth in the scene, template and asset files under `contentDir`,
// renders each effect name once (the first definition found, as the play-mode cache
// would) and writes `outDir/<fxName>.wav`, creating `outDir` when needed. Files are
// visited in sorted path order, so the choice between two definitions of one name is
// repeatable. File-system errors are thrown.
SoundExportResult ExportSynthSounds(const std::string& contentDir, const std::string& outDir);

}  // namespace hb
