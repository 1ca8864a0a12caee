/*
 * Ties the replay system to battles and keeps one kind of recording for them. Installing hands the
 * system a test that picks out battle scenes by the level manager they hold. Saving and loading
 * build the path from the same kind and scene name, so a recording is found again by its scene.
 * Failures to write, read or decode are logged and returned as false or an empty result.
 */
#include "game/battle/ui/BattleReplay.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/replay/ReplaySystem.h"
#include "engine/scene/Engine.h"
#include "game/battle/level/LevelManager.h"
#include "game/replay/RecordingFile.h"

namespace hb {
namespace {

// Searches the object first and then its children at any depth, stopping at the first level
// manager found.
bool HoldsLevelManager(const SceneObject& object) {
    if (object.GetComponent<LevelManager>()) return true;
    for (const auto& child : object.Children())
        if (HoldsLevelManager(*child)) return true;
    return false;
}

}  // namespace

bool IsBattleScene(const Scene& scene) {
    for (const auto& root : scene.Roots())
        if (HoldsLevelManager(*root)) return true;
    return false;
}

ReplaySystem& InstallBattleReplay(Engine& engine) {
    ReplaySystem& replay = InstallReplay(engine);
    replay.SetRecordedScenes(IsBattleScene);
    return replay;
}

// Null when no engine is running or when the engine has no replay system, so callers must check.
ReplaySystem* BattleReplaySystem() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<ReplaySystem>() : nullptr;
}

bool SaveBattleRecording(const FrameRecording& recording) {
    // Building the path and encoding happen inside the try as well, so their exceptions also end
    // as a logged false.
    try {
        SaveRecording(RecordingPath(k_BattleRecordingKind, recording.scene),
                      Recording{k_BattleRecordingKind, recording.scene, FrameRecording::k_Version, recording.Encode()});
        return true;
    } catch (const std::exception& e) {
        Log::Error("[BATTLE] Cannot keep the recording of the battle {}: {}", recording.scene, e.what());
        return false;
    }
}

std::optional<FrameRecording> LoadBattleRecording(const std::string& scene) {
    std::optional<Recording> file;
    std::string path;
    try {
        path = RecordingPath(k_BattleRecordingKind, scene);
        file = LoadRecording(path, k_BattleRecordingKind, scene);
    } catch (const std::exception& e) {
        Log::Warning("[BATTLE] Cannot read the recording of the battle {}: {}", scene, e.what());
        return std::nullopt;
    }
    // An absent recording is an ordinary case and gets no warning, unlike one that cannot be read.
    if (!file) return std::nullopt;
    // Checked before decoding, so a payload in another layout never reaches Decode.
    if (file->version != FrameRecording::k_Version) {
        Log::Warning("[BATTLE] The recording {} is of version {}, not {}: it cannot be played", path, file->version,
                     FrameRecording::k_Version);
        return std::nullopt;
    }
    try {
        FrameRecording recording = FrameRecording::Decode(file->payload);
        // The scene name is taken from the request, whatever the decoded payload held.
        recording.scene = scene;
        return recording;
    } catch (const FrameRecordingError& e) {
        Log::Warning("[BATTLE] The recording {} cannot be played: {}", path, e.what());
        return std::nullopt;
    }
}

}  // namespace hb
